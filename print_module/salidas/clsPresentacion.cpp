// The presentation object: its creation and release, the diskette presentation file and its
// destination, and the labels. The diskette file is assembled in a private work file and
// leaves it only through the output-drive object, which deletes it after the copy.
#include "print_module/salidas/clsPresentacion.h"

#include "print_module/salidas/ModSalidas.h"

#include "dll/destination/clsFicherosSalida.h"
#include "dll/gestor_de_ficheros/clsProcesadorFicheros.h"
#include "dll/gestor_de_impresion/ClsProcesadorImpresion.h"
#include "dll/gestor_de_progreso/clsGestorProgreso.h"
#include "dll/gestor_modulo_impresion/clsGestorMensajes.h"
#include "dll/gestor_modulo_impresion/clsGestorParametros.h"
#include "dll/gestor_objetos/clsgestorObjetos.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <cstdio>
#include <filesystem>

namespace modimp
{

using plataforma::Coleccion;

namespace
{

moldes::ValoresObjeto& Instancia(Coleccion& valores, const std::string& nombre)
{
    auto instancia = valores.Item(nombre).Como<Coleccion>();
    if (!instancia)
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido, "Falta el objeto " + nombre);
    return *instancia;
}

} // namespace

clsPresentacion::clsPresentacion()
{
    CrearFicherosTemporales();
}

clsPresentacion::~clsPresentacion() = default;

void clsPresentacion::CrearFicherosTemporales()
{
    plataforma::Atrapar("Creacion de ficheros temporales DISCO y PDF",
                        [&] { strFicheroDisco = plataforma::GetTempFileName(plataforma::CarpetaTemporal(), "KTD", 0); });
}

bool clsPresentacion::booInicializar()
{
    return plataforma::Atrapar("Inicializar Presentacion", [&] { colInternet.Clear(); });
}

void clsPresentacion::Terminar()
{
    // Each step passes over its own failure: the run is ending.
    plataforma::Callar(false, [&] {
        objPresentador.reset();
        colOtros.Clear();
        colPDF.Clear();
        while (!colDeclaraciones.empty()) {
            plataforma::Callar(false, [&] {
                colDeclaraciones.front()->Terminar();
                return true;
            });
            colDeclaraciones.erase(colDeclaraciones.begin());
        }
        std::error_code ec;
        if (!strFicheroDisco.empty())
            std::filesystem::remove(strFicheroDisco, ec);
        return true;
    });
}

int32_t clsPresentacion::lngEjercicio() const
{
    return plataforma::Atrapar("EJERCICIO", int32_t{0}, [&] {
        if (!objPresentador || objPresentador->colRegistros().empty())
            return int32_t{0};
        int32_t ejercicio = 0;
        clsGestorObjetos->RecuperarValor("PRESENTADOR", "EJERCICIO", ejercicio,
                                         Instancia(objPresentador->colValores(), "PRESENTADOR"));
        return ejercicio;
    });
}

std::string clsPresentacion::strParametro(const std::string& p_strNombre) const
{
    return clsGestorParametros ? clsGestorParametros->strParametro(p_strNombre) : std::string();
}

std::string clsPresentacion::strMensaje(const std::string& p_strCodigo) const
{
    return clsGestorMensajes ? clsGestorMensajes->strMensaje(p_strCodigo, "MEN", strParametro("IDIOMA"))
                             : std::string();
}

// ---- Diskette file and destination ---------------------------------------------------------

bool clsPresentacion::booObtenerFicheroDisquette()
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("Obtener fichero disquette", cuerpo) && ok; };
    if (objPresentador && !objPresentador->colRegistros().empty()) {
        std::string copia = objPresentador->colRegistros().front();
        paso([&] {
            const std::string origen = strParametro("ORIGEN_FIC");
            const bool s = origen == "S" || origen == "s";
            return clsProcesadorFicheros->booFTO_AsignarValor(copia, s ? "1" : "2", "ORIG_FICH_PRES", "", 0, "");
        });
        paso([&] { return clsProcesadorFicheros->booFTO_AsignarValor(copia, "D", "SOPORTE", "", 0, ""); });
        paso([&] { return booAgregarRegistro(strFicheroDisco, copia); });
    }
    if (!ok)
        return false;
    for (const auto& declaracion : colDeclaraciones)
        paso([&] { return booAgregarFichero(declaracion->strFicheroDisco(), strFicheroDisco); });
    return ok;
}

bool clsPresentacion::booSeleccionarUnidad(bool& p_booCancelado)
{
    p_booCancelado = true;
    bool ok = true;
    const std::string unidad = plataforma::Trim(strParametro("UNIDAD"));
    if (!booObtenerFicheroDisquette())
        return false;
    ok = plataforma::Atrapar("Seleccionar Unidad", [&] {
        int32_t ejercicio = lngEjercicio();
        if (ejercicio == 0 && !colDeclaraciones.empty())
            ejercicio = colDeclaraciones.front()->objDeclarante().lngEjercicio();
        rumbo::clsFicherosSalida salida;
        salida.strFicheroDisco(strFicheroDisco);
        salida.strFicheroSalida(strNombreFicheroDisco(ejercicio));
        salida.strIdioma(strParametro("IDIOMA"));
        salida.m_GestorProgreso(clsGestorProgreso);
        salida.m_GestorMensajes(clsGestorMensajes);
        const bool copiado = salida.booMostrar(m_intTotalDiscos, unidad);
        p_booCancelado = !salida.BooAceptar();
        return copiado;
    });
    return ok;
}

// ---- Printed pages -------------------------------------------------------------------------

bool clsPresentacion::booImprimirDocumento(papel::ClsProcesadorImpresion& p_ProcesadorImpresion,
                                           const Coleccion& p_Datos, const std::string& p_strPagina,
                                           const std::string& p_strTitulo)
{
    return plataforma::Atrapar("Imprimir documento",
                               [&] { p_ProcesadorImpresion.ImprimirPagina(p_Datos, p_strPagina, p_strTitulo, false); });
}

void clsPresentacion::ActualizarVentanaProgreso(const std::string& p_strMensaje, int32_t p_lngPaso,
                                                const std::string& p_strDetalle, const std::string& p_strReferencia)
{
    plataforma::Callar(false, [&] {
        if (!clsGestorProgreso)
            return true;
        clsGestorProgreso->strProcesoEnCurso(strMensaje(p_strMensaje));
        clsGestorProgreso->strProcesoGeneral(strMensaje(p_strDetalle) + " " + p_strReferencia);
        clsGestorProgreso->curProgreso(clsGestorProgreso->curProgreso() + plataforma::Currency::desdeEntero(p_lngPaso));
        return true;
    });
}

bool clsPresentacion::booImprimirEtiquetas(bool p_booPresentador, papel::ClsProcesadorImpresion& p_ProcesadorImpresion)
{
    bool ok = true;
    const auto paso = [&](auto&& cuerpo) { ok = plataforma::Atrapar("Imprimir Etiquetas", cuerpo) && ok; };
    moldes::clsgestorObjetos& gestor = *clsGestorObjetos;
    Coleccion locales;
    const std::string persona = p_booPresentador ? "PRESENTADOR" : "DECLARANTE";
    moldes::PValoresObjeto valoresPersona;
    paso([&] {
        for (const char* nombre : {"DEC917", "ETIQUETA"}) {
            auto instancia = plataforma::NuevaColeccion();
            if (!gestor.booCrearObjeto(nombre, *instancia))
                return false;
            locales.Add(instancia, nombre);
        }
        Coleccion& origen = p_booPresentador ? objPresentador->colValores()
                                             : colDeclaraciones.front()->objDeclarante().colValores();
        valoresPersona = origen.Item(persona).Como<Coleccion>();
        return valoresPersona != nullptr;
    });
    if (!valoresPersona || locales.Count() < 2)
        return false;
    moldes::ValoresObjeto& dec917 = Instancia(locales, "DEC917");
    moldes::ValoresObjeto& etiqueta = Instancia(locales, "ETIQUETA");
    paso([&] { return gestor.AsignarValor("ETIQUETA", "SELLO_ELECTRONICO", strSelloElectronico, etiqueta); });
    int32_t ejercicio = 0, num = 0;
    std::string siglas, via, escalera, piso, puerta;
    paso([&] {
        gestor.RecuperarValor(persona, "EJERCICIO", ejercicio, *valoresPersona);
        gestor.RecuperarValor(persona, "SIGLAS", siglas, *valoresPersona);
        gestor.RecuperarValor(persona, "VIA", via, *valoresPersona);
        gestor.RecuperarValor(persona, "NUM", num, *valoresPersona);
        gestor.RecuperarValor(persona, "ESCALERA", escalera, *valoresPersona);
        gestor.RecuperarValor(persona, "PISO", piso, *valoresPersona);
        gestor.RecuperarValor(persona, "PUERTA", puerta, *valoresPersona);
        return gestor.AsignarValor("ETIQUETA", "EJERCICIO", ejercicio, etiqueta);
    });
    paso([&] {
        bool cabe = true;
        const std::string domicilio = strDomicilioCorto(siglas, via, num, escalera, piso, puerta, cabe);
        return gestor.AsignarValor("ETIQUETA", "DOMICILIO_CORTO", domicilio, etiqueta) && cabe;
    });
    paso([&] {
        int32_t a = 0, b = 0;
        gestor.RecuperarValor(persona, p_booPresentador ? "TOT_RELACIONES" : "NUM_OPER_INTRA", a, *valoresPersona);
        gestor.RecuperarValor(persona, p_booPresentador ? "TOT_DECLARANTES" : "NUM_OPER_INTRA_REC", b,
                              *valoresPersona);
        return gestor.AsignarValor("ETIQUETA", "TOTAL_REGISTROS", static_cast<int32_t>(a + b + 1), etiqueta);
    });
    if (m_intTotalDiscos <= 0) {
        plataforma::Informar(plataforma::DescripcionError(plataforma::errDivisionCero), "Imprimir Etiquetas");
        return false;
    }
    const int32_t progreso = plataforma::CLng(100.0 / m_intTotalDiscos);
    p_ProcesadorImpresion.booInicializarImpresora();
    for (int16_t n = 1; n <= m_intTotalDiscos; ++n) {
        ActualizarVentanaProgreso("401", progreso, "403", "");
        paso([&] {
            gestor.AsignarValor("ETIQUETA", "DISCO_DE_DISCOS",
                                std::to_string(n) + "/" + std::to_string(m_intTotalDiscos), etiqueta);
            moldes::MAC mapa;
            gestor.booObtenerMAC_IMP(*valoresPersona, persona, mapa);
            gestor.booObtenerMAC_IMP(dec917, "DEC917", mapa);
            gestor.booObtenerMAC_IMP(etiqueta, "ETIQUETA", mapa);
            return booImprimirDocumento(p_ProcesadorImpresion, mapa, p_booPresentador ? "91704" : "91705",
                                        "Etiquetas Modelo 917");
        });
    }
    p_ProcesadorImpresion.FinalizarDocumento();
    return ok;
}

} // namespace modimp
