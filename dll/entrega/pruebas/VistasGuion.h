// Views of the presentation manager's windows that answer from a script: an in-memory list
// control, a selection window that runs its script when shown, and print options, sort and
// online-service windows with canned answers. Installed on a manager with Guiones::Instalar.
#pragma once

#include "dll/entrega/clsAvisoFormaPago.h"
#include "dll/entrega/clsCambiarFP.h"
#include "dll/entrega/clsCartaPago.h"
#include "dll/entrega/clsConexionKeltonet.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/clsOpcionesImpresion.h"
#include "dll/entrega/clsOrden.h"
#include "dll/entrega/clsSeleccion.h"
#include "plataforma/ErrorVB.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace pruebas
{

// Keeps in plain members what the logic writes to each window and answers its questions from those
// members, so tests drive the presentation manager with no screen. Guiones::Instalar puts
// factories into the manager's Vistas(); each makes a view, keeps a raw pointer to it for the
// script and returns ownership. Mostrar runs alMostrar, which hands the logic and view, or just
// the print controls, to the test's script. The sort, print and online-service scripts then finish
// through the logic. The closures hold Guiones and the logic by address, so both must outlive the
// views. List positions count from 1; others throw std::out_of_range.
class ListaMemoria : public entrega::iControlLista
{
  public:
    struct Fila {
        std::vector<std::string> textos;
        bool seleccionada = false;
    };
    // AgregarCabecera supplies only the key and the text, so alignment and width hold these
    // defaults until the logic sets them.
    struct Cabecera {
        std::string clave, texto;
        long alineacion = 0, ancho = 1440;
    };
    std::vector<Cabecera> cabeceras;
    std::vector<Fila> filas;
    bool automatico = false, descendente = false;
    // Ordenar only records its arguments here; the rows are never moved.
    long claveOrden = 0;
    long visible = 0;

    std::string strNombre() const override { return "lstPresentacion"; }
    void Configurar() override {}
    void AgregarCabecera(const std::string& c, const std::string& t) override { cabeceras.push_back({c, t}); }
    long lngCabeceras() const override { return static_cast<long>(cabeceras.size()); }
    std::string strClaveCabecera(long h) const override { return C(h).clave; }
    void TextoCabecera(long h, const std::string& t) override { C(h).texto = t; }
    std::string TextoCabecera(long h) const override { return C(h).texto; }
    void AlineacionCabecera(long h, long a) override { C(h).alineacion = a; }
    void AnchoCabecera(long h, long w) override { C(h).ancho = w; }
    long AnchoCabecera(long h) const override { return C(h).ancho; }
    void AgregarFila(const std::string&) override
    {
        // The argument is ignored. The row gets one empty text per header present at this moment,
        // so headers must be added before rows: with three headers, column 3 can be written and
        // column 4 throws, even if a fourth header is added later.
        filas.push_back({std::vector<std::string>(cabeceras.size())});
    }
    void TextoFila(long f, long c, const std::string& t) override
    {
        F(f).textos.at(static_cast<size_t>(c - 1)) = t;
    }
    std::string TextoFila(long f, long c) const override
    {
        return F(f).textos.at(static_cast<size_t>(c - 1));
    }
    long lngFilas() const override { return static_cast<long>(filas.size()); }
    bool booSeleccionada(long f) const override { return F(f).seleccionada; }
    void Seleccionar(long f, bool s) override { F(f).seleccionada = s; }
    void HacerVisible(long f) override { visible = f; }
    // Only the rows go. Headers, widths, sort key and the last visible row stay, so a refill needs
    // no new headers.
    void Limpiar() override { filas.clear(); }
    void booOrdenAutomatico(bool v) override { automatico = v; }
    bool booOrdenAutomatico() const override { return automatico; }
    void Ordenar(long k, bool d) override
    {
        // A test checks that the right key and direction were asked for; Columna still returns the
        // rows in the order they were added.
        claveOrden = k;
        descendente = d;
    }
    long lngClaveOrden() const override { return claveOrden; }
    bool booDescendente() const override { return descendente; }

    // The selection of rows by position (from 1).
    void Elegir(std::initializer_list<long> posiciones)
    {
        // Old marks are cleared first, so the selection ends up as exactly the given positions; an
        // empty list selects nothing.
        for (auto& f : filas)
            f.seleccionada = false;
        for (long p : posiciones)
            F(p).seleccionada = true;
    }
    // The texts of one column (from 1) down the rows.
    std::vector<std::string> Columna(long c) const
    {
        std::vector<std::string> v;
        for (const auto& f : filas)
            v.push_back(f.textos.at(static_cast<size_t>(c - 1)));
        return v;
    }

  private:
    // Position 0 becomes the largest size_t after the subtraction and the cast, so at() rejects it
    // just as it rejects a position past the end.
    Cabecera& C(long h) { return cabeceras.at(static_cast<size_t>(h - 1)); }
    const Cabecera& C(long h) const { return cabeceras.at(static_cast<size_t>(h - 1)); }
    Fila& F(long f) { return filas.at(static_cast<size_t>(f - 1)); }
    const Fila& F(long f) const { return filas.at(static_cast<size_t>(f - 1)); }
};

// A window that runs its script when shown and counts how often it is closed.
template <class Interfaz>
class Guion : public Interfaz
{
  public:
    // When empty, Mostrar returns at once, as if the window had been shown and nothing done in it.
    std::function<void()> alMostrar;
    // Closing only counts. Mostrar returns when its script ends, whether or not Cerrar was called,
    // so a test checks this number to know that the logic closed the window.
    int cerrada = 0;

    void Mostrar() override
    {
        if (alMostrar)
            alMostrar();
    }
    void Cerrar() override { ++cerrada; }
};

// Setters keep the last value per control name, so a test reads the final state and not the
// history of calls. Names are not checked against a real window: a misspelt one simply makes a new
// map entry.
class SeleccionGuion : public Guion<entrega::iVistaSeleccion>
{
  public:
    struct Combo {
        std::string etiqueta;
        long anchura = 0;
        entrega::clsComboConsulta::Entradas entradas;
    };
    ListaMemoria lista;
    std::string titulo, orden;
    // Holds only controls that were passed to Habilitar or Restaurar. A control the logic never
    // touched has no entry, and reading it with [] would add one as false.
    std::map<std::string, bool> habilitados, visibles;
    std::map<std::string, std::string> tooltips;
    std::vector<Combo> combos;
    int activaciones = 0, deshabilitados = 0;

    void Titulo(const std::string& t) override { titulo = t; }
    void Traducir(entrega::clsGesMSG&) override {}
    void Habilitar(const std::string& c, bool h) override { habilitados[c] = h; }
    void Visible(const std::string& c, bool v) override { visibles[c] = v; }
    void Tooltip(const std::string& c, const std::string& t) override { tooltips[c] = t; }
    entrega::iControlLista& Lista() override { return lista; }
    void Combo(int n, const std::string& e, long a, const entrega::clsComboConsulta::Entradas& en) override
    {
        // Combos may arrive in any order: Combo(2) on an empty vector makes three entries, with 0
        // and 1 blank until their own calls come. A repeated number replaces the earlier combo.
        if (static_cast<int>(combos.size()) <= n)
            combos.resize(static_cast<size_t>(n + 1));
        combos[static_cast<size_t>(n)] = {e, a, en};
    }
    void Orden(const std::string& t) override { orden = t; }
    Estados GuardarYDeshabilitar() override
    {
        ++deshabilitados;
        // The copy must be taken before the loop below turns every entry off, or Restaurar would
        // bring back a window with everything disabled. The entries come out in the map's name
        // order, not in the window's control order.
        Estados e(habilitados.begin(), habilitados.end());
        for (auto& [c, h] : habilitados)
            h = false;
        return e;
    }
    void Restaurar(const Estados& e) override
    {
        // Only names in the saved state are written back; a control first enabled or disabled
        // after the save keeps its later state.
        for (const auto& [c, h] : e)
            habilitados[c] = h;
    }
    void Activar() override { ++activaciones; }
};

// The script plays the user by setting the two selection fields and then calling the logic, which
// reads them back through the const getters.
class OrdenGuion : public Guion<entrega::iVistaOrden>
{
  public:
    Lineas disponibles, orden;
    int seleccionDisponible = -1, seleccionOrden = -1;

    void Traducir(entrega::clsGesMSG&) override {}
    void Listas(const Lineas& d, const Lineas& o) override
    {
        disponibles = d;
        orden = o;
        // Refilling drops both selections, so a script that makes several moves must set the
        // selected line again after each call that refills the lists.
        seleccionDisponible = seleccionOrden = -1;
    }
    int intSeleccionDisponible() const override { return seleccionDisponible; }
    int intSeleccionOrden() const override { return seleccionOrden; }
};

class ImpresoraGuion : public Guion<entrega::iVistaImpresora>
{
  public:
    // Shared by both sides: the logic writes it with Escribir and reads it with Leer, and the
    // test's opciones script edits it in between.
    Controles controles;
    std::string caption;
    std::map<std::string, std::string> textos;
    std::vector<Dispositivo> impresoras;
    bool impresion = true, aceptarHabilitado = true, administracion = true;
    Caja foco = Caja::Fichero;
    // Tells a real Foco(Caja::Fichero) call from the initial value of foco, which is the same box.
    bool hayFoco = false;

    void Textos(const std::string& c, const std::map<std::string, std::string>& t) override
    {
        caption = c;
        textos = t;
    }
    // Only the first two flags are kept; the other two are accepted and dropped.
    void Modo(bool i, bool a, bool, bool) override
    {
        impresion = i;
        administracion = a;
    }
    // As a list control, a filled list starts on its first entry.
    void Impresoras(const std::vector<Dispositivo>& d) override
    {
        impresoras = d;
        controles.strImpresora = d.empty() ? std::string() : d.front().strDispositivo;
    }
    void HabilitarAceptar(bool h) override { aceptarHabilitado = h; }
    void Escribir(const Controles& c) override
    {
        // Saved before the assignment overwrites it, since the fallback below needs the printer
        // that was chosen until now.
        const std::string antes = controles.strImpresora;
        controles = c;
        // A list control shows only the entries it holds.
        auto hay = [&](const std::string& n) {
            return std::any_of(impresoras.begin(), impresoras.end(),
                               [&](const Dispositivo& d) { return d.strDispositivo == n; });
        };
        // With printers A and B and B chosen, writing C leaves B chosen. If the previous choice is
        // not in the list either, the name becomes empty. The other controls take the written
        // values in all cases.
        if (!hay(c.strImpresora))
            controles.strImpresora = hay(antes) ? antes : std::string();
    }
    Controles Leer() const override { return controles; }
    void Foco(Caja c) override
    {
        foco = c;
        hayFoco = true;
    }
};

// Keeps the texts of the prompt and answers the check box from marcada, which the factory in
// Instalar sets from checkKeltonet.
class KeltonetGuion : public Guion<entrega::iVistaKeltonet>
{
  public:
    std::string pregunta, aviso, check, si, no;
    bool mostrarCheck = false, marcada = false;

    void Textos(const std::string& p, const std::string& a, const std::string& c, const std::string& s,
                const std::string& n, bool m) override
    {
        pregunta = p;
        aviso = a;
        check = c;
        si = s;
        no = n;
        mostrarCheck = m;
    }
    void Ocultar() override {}
    bool booCheck() const override { return marcada; }
};

// The option and the boxes are independent here: changing the option neither clears nor disables
// the boxes, so what a test sees in them was put there by the logic or by the script.
class CambiarFPGuion : public Guion<entrega::iVistaCambiarFP>
{
  public:
    std::string caption;
    std::map<std::string, std::string> textos;
    bool domiciliacion = false, cajasHabilitadas = true, edicion = true;
    std::array<std::string, 4> cajas;

    void Textos(const std::string& c, const std::map<std::string, std::string>& t) override
    {
        caption = c;
        textos = t;
    }
    void Opcion(bool d) override { domiciliacion = d; }
    bool booOpcionDomiciliacion() const override { return domiciliacion; }
    void Cajas(const std::array<std::string, 4>& v) override { cajas = v; }
    std::array<std::string, 4> Cajas() const override { return cajas; }
    void HabilitarCajas(bool h) override { cajasHabilitadas = h; }
    void HabilitarEdicion(bool h) override { edicion = h; }
};

// Both the account and the note are stored whatever the flag says, so a test can check each of
// them along with domiciliacion.
class AvisoFormaPagoGuion : public Guion<entrega::iVistaAvisoFormaPago>
{
  public:
    std::string caption, nombre, cuenta, nota;
    std::map<std::string, std::string> textos;
    bool cambio = true, domiciliacion = false;

    void Textos(const std::string& c, const std::map<std::string, std::string>& t) override
    {
        caption = c;
        textos = t;
    }
    void HabilitarCambio(bool h) override { cambio = h; }
    void FormaPago(const std::string& n, const std::string& c, const std::string& o, bool d) override
    {
        nombre = n;
        cuenta = c;
        nota = o;
        domiciliacion = d;
    }
};

// The scripts of one test: what each window does when it is shown, and what was seen.
struct Guiones {
    // The selection window's script, run when the window is shown (it should end by closing it).
    std::function<void(entrega::clsSeleccion&, SeleccionGuion&)> seleccion;
    // The factory calls Salir after this script, so the script needs only the moves or the
    // acceptance it wants to test.
    std::function<void(entrega::clsOrden&, OrdenGuion&)> orden;
    // The print options: the controls' answers, then Aceptar (or Cancelar when `cancelar`).
    std::function<void(entrega::iVistaImpresora::Controles&)> opciones;
    // Read after opciones has run, so that script may itself change the outcome.
    bool cancelar = false;
    // The online-service prompt: 0 Yes, 1 No, -1 the close box; and the check box.
    int botonKeltonet = 1;
    bool checkKeltonet = false;

    // The change dialog: what the user does in it (its logic and view at hand).
    std::function<void(entrega::clsCambiarFP&, CambiarFPGuion&)> cambiarFP;
    // Nothing is called after this script or after cambiarFP, so they must press the button under
    // test themselves.
    std::function<void(entrega::clsAvisoFormaPago&, AvisoFormaPagoGuion&)> avisoFormaPago;

    // The selection and notice windows have no counter; their scripts can count for themselves.
    int impresoraMostrada = 0, keltonetMostrado = 0, ordenMostrado = 0, cambiarFPMostrado = 0;
    // Copies of what the last window held, for checks after the view itself has been destroyed.
    // Only the fields assigned in Instalar are meaningful; the rest keep their defaults.
    ImpresoraGuion ultimaImpresora;
    KeltonetGuion ultimoKeltonet;

    // The closures read the script members when a window is shown, not now, so a test may set or
    // change them after installing.
    void Instalar(entrega::clsGesPresentacion& p_Gestor)
    {
        entrega::VistasPresentacion& v = p_Gestor.Vistas();
        v.Seleccion = [this](entrega::clsSeleccion& l) {
            auto vista = std::make_unique<SeleccionGuion>();
            // Taken before the view is returned. The unique_ptr moves out of this function but the
            // object stays at the same address, so p remains good for as long as the view lives.
            SeleccionGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                if (seleccion)
                    seleccion(l, *p);
                // Covers a script that leaves the window active: the logic is asked to unload, and
                // the view closes only if it agrees. A script that already ended it gets no second
                // Cerrar from here.
                if (l.booActivo && l.booDescargar())
                    p->Cerrar();
            };
            return vista;
        };
        v.Orden = [this](entrega::clsOrden& l) {
            auto vista = std::make_unique<OrdenGuion>();
            OrdenGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                ++ordenMostrado;
                if (orden)
                    orden(l, *p);
                l.Salir();
            };
            return vista;
        };
        v.Impresora = [this](entrega::clsOpcionesImpresion& l) {
            auto vista = std::make_unique<ImpresoraGuion>();
            ImpresoraGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                ++impresoraMostrada;
                if (opciones)
                    opciones(p->controles);
                if (cancelar)
                    l.Cancelar();
                else
                    l.Aceptar();
                // Copied after Aceptar or Cancelar so that the number of closings is included.
                // Copying by field leaves ultimaImpresora.alMostrar empty, so no closure with
                // pointers to this view is kept.
                ultimaImpresora.controles = p->controles;
                ultimaImpresora.caption = p->caption;
                ultimaImpresora.textos = p->textos;
                ultimaImpresora.impresoras = p->impresoras;
                ultimaImpresora.cerrada = p->cerrada;
            };
            return vista;
        };
        v.CambiarFP = [this](entrega::clsCambiarFP& l) {
            auto vista = std::make_unique<CambiarFPGuion>();
            CambiarFPGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                ++cambiarFPMostrado;
                if (cambiarFP)
                    cambiarFP(l, *p);
            };
            return vista;
        };
        v.AvisoFormaPago = [this](entrega::clsAvisoFormaPago& l) {
            auto vista = std::make_unique<AvisoFormaPagoGuion>();
            AvisoFormaPagoGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                if (avisoFormaPago)
                    avisoFormaPago(l, *p);
            };
            return vista;
        };
        v.Keltonet = [this](entrega::clsConexionKeltonet& l) {
            auto vista = std::make_unique<KeltonetGuion>();
            KeltonetGuion* p = vista.get();
            vista->alMostrar = [this, &l, p] {
                ++keltonetMostrado;
                // Set before the button is pressed, so that booCheck gives the test's answer while
                // the logic handles the click.
                p->marcada = checkKeltonet;
                ultimoKeltonet.pregunta = p->pregunta;
                ultimoKeltonet.si = p->si;
                ultimoKeltonet.mostrarCheck = p->mostrarCheck;
                // A negative number takes the close-box path; any other goes to Pulsar unchanged.
                if (botonKeltonet < 0)
                    l.CerrarVentana();
                else
                    l.Pulsar(botonKeltonet);
            };
            return vista;
        };
    }
};

} // namespace pruebas
