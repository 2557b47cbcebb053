// Gathering and validating a presentation: every declaration with its declarant,
// representative and rectifications, and the presenter for a selection of two or more, loaded
// into the presentation bundle and validated into the error tree; the operations are validated
// as they are read and left in the database, their records built meanwhile for the data file.
#include "main/modelo/Globales.h"
#include "main/modelo/Instancias.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <cstdint>
#include <exception>
#include <vector>

namespace principal
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;
using plataforma::PColeccion;
using plataforma::Variant;

namespace
{

const char* const Titulo = "Obtener datos declaración 917";

// The node counter of the tree: one node per operation and rectification, so it is as wide as
// the counts that the data file's records carry (the presentation run refuses beyond those).
struct Nodos {
    int64_t n = 1;
    static std::string Clave(int64_t p_n) { return "K_" + std::to_string(p_n); }
    std::string Siguiente() { return Clave(++n); }
};

} // namespace

void clsModelo917::ValidarEnArbol(bool p_booCorrecto, const Coleccion& p_colErrores, const std::string& p_strClave,
                                  iPresentacion917& p_Presentacion, bool& p_booFallo, bool& p_booErrores)
{
    if (p_booCorrecto)
        return;
    Coleccion lineas;
    if (booObtenerColeccion(p_colErrores, lineas))
        p_Presentacion.AgregarColeccionErrores(p_strClave, lineas);
    else
        p_booFallo = true;
    p_booErrores = true;
}

bool clsModelo917::booObtenerDatos917(Coleccion& p_Datos, const Coleccion& p_DatosSeleccionados,
                                      iPresentacion917& p_Presentacion, const std::string& p_strIdioma,
                                      bool p_booGesPresentaciones)
{
    bool fallo = false, errores = false;
    m_lngTotRel = 0;
    Nodos nodos;
    auto paso = [&](auto&& cuerpo) {
        if (!plataforma::Atrapar(Titulo, [&] {
                cuerpo();
                return true;
            }))
            fallo = true;
    };
    auto& v = *Global().gobjGestorValidar;
    auto mensaje = [&](long n) { return strObtenerMensaje("CLS", n, strIdioma); };

    // One declaration: its loading, its nodes and its findings.
    auto declaracion = [&](const std::string& nif, const std::string& padre, bool seleccion) {
        auto bolsa = NuevaColeccion();
        paso([&] { booObtenerDeclaranteRepresentante(*bolsa, nif); });
        std::string claveDec;
        paso([&] {
            claveDec = nodos.Siguiente();
            p_Presentacion.AgregarGrupo(mensaje(19) + " " + Instancia(*bolsa, "DECLARANTE")->Item("NOM").CStr(), claveDec,
                                        padre, true, "INFORMATIVO");
        });
        paso([&] {
            Coleccion e;
            ValidarEnArbol(v.booValidarDeclarante(*bolsa, e, strIdioma), e, claveDec, p_Presentacion, fallo, errores);
        });
        if (seleccion)
            paso([&] { p_Presentacion.Avanzar(Instancia(*bolsa, "DECLARANTE")->Item("NOM").CStr()); });
        // The declaration's totals are made after the walk below, which reads every operation
        // anyway and sums them as it goes.
        bool totales = false;
        paso([&] {
            booObtenerDeclaracion(*bolsa, m_lngEjercicio, m_strPeriodo, p_strIdioma, &totales);
            booObtenerRelacionRectificaciones(*bolsa, p_strIdioma);
        });
        paso([&] {
            // The operations are validated into the tree as they are read, and not held: the
            // data file reads them again, and their count tells it that they are still those.
            long operaciones = 0;
            std::string claveOps, titulo;
            std::exception_ptr roto;
            // Each one's record is built while it is at hand, so the data file need not read
            // them again.
            auto registros = NuevosRegistrosOperaciones(*bolsa, p_strIdioma);
            clsDeclaracion::SumaOperaciones suma;
            const bool recorridas = booRecorrerOperaciones(
                *bolsa, p_strIdioma,
                [&](moldes::ValoresObjeto& op) {
                    if (roto)
                        return;
                    try {
                        if (++operaciones == 1) {
                            claveOps = nodos.Siguiente();
                            p_Presentacion.AgregarGrupo(mensaje(20), claveOps, claveDec, true, "GRUPO");
                            titulo = mensaje(21) + " ";
                        }
                        // Only an operation with findings gets its node: the window drops every
                        // node without entries before it shows the tree, and a node per operation
                        // would grow with the declaration. Its key is counted all the same.
                        const int64_t nodo = ++nodos.n;
                        Coleccion e;
                        const bool valida = v.booValidarOperacion(op, m_strPeriodo, m_lngEjercicio, e);
                        if (!valida) {
                            const std::string clave = Nodos::Clave(nodo);
                            p_Presentacion.AgregarGrupo(titulo + op.Item("NOM").CStr(), clave, claveOps, true,
                                                        "INFORMATIVO");
                            ValidarEnArbol(false, e, clave, p_Presentacion, fallo, errores);
                        }
                        if (registros)
                            PrepararRegistroOperacion(*registros, valida, op);
                        if (seleccion) {
                            const Variant& nombre = op.Item("NOM");
                            if (const std::string* texto = nombre.SiTexto())
                                p_Presentacion.Avanzar(*texto);
                            else
                                p_Presentacion.Avanzar(nombre.CStr());
                        }
                    } catch (...) {
                        roto = std::current_exception();
                    }
                },
                &suma);
            // A walk cut short counted only some: the totals then read them all.
            if (totales &&
                clsDeclaracion().booAsignarTotales(*bolsa, recorridas ? &suma : nullptr, p_strIdioma)) {
                // The values that the load and then the walk assign after the totals go back
                // after them, each again last, so the instance stands as that order leaves it.
                auto decl = Instancia(*bolsa, "DECLARACION");
                std::vector<const char*> despues = {"PERIODO"};
                if (operaciones > 0)
                    despues.insert(despues.end(), {"EJERCICIO", "COD_PERIODO"});
                for (const char* p : despues)
                    Objetos().AsignarValor("DECLARACION", p, Variant(decl->Item(p)), *decl);
            }
            bolsa->Add(Variant(static_cast<int32_t>(operaciones)), kOperacionesEnBase);
            if (roto)
                std::rethrow_exception(roto);
            CerrarRegistrosOperaciones(std::move(registros), operaciones, *bolsa);
            auto rects = Instancia(*bolsa, "RECTIFICACIONES");
            if (operaciones == 0 && rects->Count() == 0) {
                p_Presentacion.booAgregarError(claveDec, mensaje(29), "", "");
                errores = true;
                return;
            }
            if (rects->Count() > 0) {
                const std::string claveRects = nodos.Siguiente();
                p_Presentacion.AgregarGrupo(mensaje(22), claveRects, claveDec, true, "GRUPO");
                auto decl = Instancia(*bolsa, "DECLARACION");
                const std::string tituloRect = mensaje(23) + " ";
                for (auto& r : *rects) {
                    auto rect = r.Como<Coleccion>();
                    const std::string clave = nodos.Siguiente();
                    p_Presentacion.AgregarGrupo(tituloRect + rect->Item("NOM_D").CStr(), clave, claveRects,
                                                true, "INFORMATIVO");
                    Coleccion e1, e2;
                    ValidarEnArbol(v.booValidarRestoRectificacion(*rect, *decl, e1), e1, clave, p_Presentacion, fallo,
                                   errores);
                    ValidarEnArbol(v.booValidarRectificacion(*rect, e2), e2, clave, p_Presentacion, fallo, errores);
                    p_Presentacion.Avanzar(rect->Item("NOM_R").CStr());
                }
            }
        });
        paso([&] {
            booAgregarDatosAdicionalesR1(*bolsa);
            booAgregarDatosAdicionalesR8(*bolsa);
            Instancia(p_Datos, "DECLARACIONES")->Add(Variant(bolsa));
        });
        return bolsa;
    };

    paso([&] {
        p_Presentacion.ConfigurarAvance(1, 10000, 1, true, true);
        p_Presentacion.MostrarFormularioAvance();
    });
    if (!p_booGesPresentaciones) {
        paso([&] { p_Datos.Add(Variant(NuevaColeccion()), "DECLARACIONES"); });
        std::string nif;
        paso([&] {
            nif = Instancia(p_DatosSeleccionados, "DECLARANTE")->Item("NIF").CStr();
            auto decl = Instancia(p_DatosSeleccionados, "DECLARACION");
            m_lngEjercicio = decl->Item("EJERCICIO").CLng();
            m_strPeriodo = decl->Item("COD_PERIODO").CStr();
        });
        declaracion(nif, "", false);
    } else {
        std::string clavePres;
        if (p_DatosSeleccionados.Count() > 1) {
            auto pres = NuevaColeccion();
            paso([&] {
                booObtenerPresentadorRepresentante(*pres);
                clavePres = "K_" + std::to_string(nodos.n);
                p_Presentacion.AgregarGrupo(mensaje(28) + " " + Instancia(*pres, "PRESENTADOR")->Item("NOM").CStr(),
                                            clavePres, "", true, "INFORMATIVO");
                Coleccion e;
                ValidarEnArbol(v.booValidarPresentador(*pres, e, strIdioma), e, clavePres, p_Presentacion, fallo,
                               errores);
                p_Datos.Add(Variant(pres), "DATOS_PRESENTADOR");
            });
        }
        if (!fallo) {
            paso([&] { p_Datos.Add(Variant(NuevaColeccion()), "DECLARACIONES"); });
            for (long i = 1; i <= p_DatosSeleccionados.Count(); ++i) {
                std::string nif;
                paso([&] {
                    auto fila = p_DatosSeleccionados.Item(i).Como<Coleccion>();
                    nif = fila->Item("NIF").CStr();
                    m_lngEjercicio = plataforma::CLng(plataforma::Val(fila->Item("EJERCICIO").CStr()));
                    m_strPeriodo = fila->Item("PER_COD").CStr();
                });
                auto bolsa = declaracion(nif, clavePres, true);
                paso([&] {
                    m_lngTotRel += Instancia(*bolsa, "DECLARACION")->Item("NUM_OPER").CLng() +
                                   lngNumeroRegistro2Rect(*Instancia(*bolsa, "RECTIFICACIONES"));
                });
            }
            m_lngTotDec = static_cast<int32_t>(p_DatosSeleccionados.Count());
        }
    }
    paso([&] { p_Presentacion.Descargar(); });
    if (!fallo && errores) {
        paso([&] { p_Presentacion.MostrarVentana(true); });
        fallo = true;
    }
    return !fallo;
}

} // namespace principal
