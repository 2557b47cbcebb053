// The services of a run loaded from a private installation, for tests of the record classes
// and rules without a process.
#pragma once

#include "print_module/pruebas/Ayuda.h"

#include "dll/ajustes/ClsGestorErrores.h"
#include "dll/ajustes/clsGestorMensajes.h"
#include "dll/ajustes/clsGestorParametros.h"
#include "dll/ajustes/clsInterfazAlmac.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsSalidasGrabadas.h"
#include "print_module/clsValidaciones917.h"

#include "plataforma/Mensajes.h"

#include <cctype>
#include <string>
#include <vector>

namespace prueba
{

struct Servicios {
    Servicios()
    {
        const std::string prn = ins.programa + "/_PRN/";
        parametros.booCargar_FicConfiguracion(prn + "PAR_ENTRADA.TXT");
        bool aceptado = true;
        parametros.booCargar_FicParametros(ins.Parametros(), aceptado);
        almacen.strFicheroObjetos(prn + "OBJ_OBJ.TXT");
        almacen.strFicheroPropiedades(prn + "OBJ_PRO.TXT");
        EXPECT_TRUE(objetos.booCargarGestorObjetos(almacen));
        mensajes.strFicheroMensajes(prn + "MENSAJES.TXT");
        EXPECT_TRUE(mensajes.booCargarTabla());
        EXPECT_TRUE(formatos.booFormatos_Cargar(prn + "F_ENT.TXT"));
        presentacion.clsProcesadorFicheros = &formatos;
        presentacion.clsGestorParametros = &parametros;
        presentacion.clsGestorObjetos = &objetos;
        presentacion.clsGestorMensajes = &mensajes;
        presentacion.clsGestorErrores = &errores;
        modimp::booAgregarObjeto(objetos, "PRESENTADOR", presentacion.objPresentador().colValores);
    }

    modimp::clsValidaciones917 Validador(int16_t declaracion = 0)
    {
        modimp::clsValidaciones917 v;
        v.clsGestorErrores = &errores;
        v.clsGestorMensajes = &mensajes;
        v.clsGestorParametros = &parametros;
        v.clsGestorObjetos = &objetos;
        v.intNumeroDeclaracionProceso(declaracion);
        return v;
    }

    // An instance of the object with the given values, in its own collection of instances.
    plataforma::Coleccion Valores(const std::string& objeto,
                                  const std::map<std::string, plataforma::Variant>& v)
    {
        plataforma::Coleccion c;
        EXPECT_TRUE(modimp::booAgregarObjeto(objetos, objeto, c));
        for (const auto& [k, valor] : v) {
            EXPECT_TRUE(objetos.AsignarValor(objeto, k, valor, modimp::Instancia(c, objeto))) << k;
        }
        return c;
    }

    // Codes and texts of the entries of a collection.
    static std::vector<std::pair<std::string, std::string>> Entradas(plataforma::Coleccion& errores)
    {
        std::vector<std::pair<std::string, std::string>> v;
        for (const auto& e : errores) {
            auto c = e.Como<plataforma::Coleccion>();
            v.emplace_back(c->Item("CODIGO").CStr(), c->Item("DESCRIPCION").CStr());
        }
        return v;
    }

    Instalacion ins;
    ajustes::clsGestorParametros parametros;
    ajustes::clsInterfazAlmac almacen;
    moldes::clsgestorObjetos objetos;
    ajustes::clsGestorMensajes mensajes;
    ajustes::ClsGestorErrores errores;
    tramas::clsProcesadorFicheros formatos;
    std::shared_ptr<modimp::clsSalidasGrabadas> salidas = std::make_shared<modimp::clsSalidasGrabadas>();
    modimp::clsPresentacion presentacion{salidas};
};

// The entries of an error collection from the p_lngDesde-th on: code, type, reference and text.
inline std::vector<std::string> Entradas(plataforma::Coleccion& p_colErrores, long p_lngDesde = 1)
{
    std::vector<std::string> v;
    for (long i = p_lngDesde; i <= p_colErrores.Count(); ++i) {
        auto e = p_colErrores.Item(i).Como<plataforma::Coleccion>();
        v.push_back(e->Item("CODIGO").CStr() + "|" + e->Item("TIPO").CStr() + "|" +
                    e->Item("REFERENCIA").CStr() + "|" + e->Item("DESCRIPCION").CStr());
    }
    return v;
}

// The boxes shown since the last call, title and text; the recorder is emptied.
inline std::vector<std::string> AvisosMostrados()
{
    std::vector<std::string> v;
    for (const auto& a : plataforma::Grabador().Avisos()) {
        v.push_back(a.titulo + "|" + a.texto);
    }
    plataforma::Grabador().Limpiar();
    return v;
}

// A case's name as a test name: letters, digits and '_' only.
inline std::string NombreDePrueba(std::string p_strNombre)
{
    for (char& ch : p_strNombre) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) {
            ch = '_';
        }
    }
    return p_strNombre;
}

} // namespace prueba
