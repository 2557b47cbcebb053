// A presentation manager over the built definition database and a data database of its own
// (the build's empty template with a few declarations), its personal INI file in a scratch
// folder, and its windows answered from scripts.
#pragma once

#include "dll/deposito/BaseDatos.h"
#include "dll/entrega/clsGesPresentacion.h"
#include "dll/entrega/pruebas/VistasGuion.h"
#include "plataforma/Mensajes.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/Avisos.h"
#include "plataforma/pruebas/CarpetaTemporal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace prueba
{

// Gives each test its own scratch folder, database and manager. SetUp empties the notice recorder,
// points the environment at the folder, fills a copy of the blank database and only then
// configures gestor; TearDown closes the manager before unsetting the variables. Configurar and
// Cargar take the manager as an argument, so a test can run a second one over the same database,
// INI path and scripts.
inline const std::string Aplicacion = std::string(KV_BINARY_DIR) + "/app";

class EntornoGestor : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        // The recorder is shared by the whole program; notices left from an earlier test would
        // otherwise satisfy Dicho.
        plataforma::Grabador().Limpiar();
        setenv("KTB_DATOS", (carpeta / "datos").c_str(), 1);
        setenv("KTB_WINDIR", carpeta.ruta().c_str(), 1);
        bde = carpeta / "TR917_BDE.mdb";
        std::filesystem::copy_file(Aplicacion + "/BDV.mdb", bde);
        auto db = deposito::BaseDatos::Abrir(bde, {});
        // Four declarations with uneven operations: the first has two, adding up to 80.25 (100.50
        // - 20.25), the second a single zero, the third one large amount and the fourth none.
        db->EjecutarGuion(
            "INSERT INTO PERSONAS (NIF, NOM) VALUES ('B12345674', 'Ñandú Exportaciones'), "
            "('12345678Z', 'Álvarez Ruiz, Ana'), ('X1234567L', 'O''Brien Trading Company of the Seven "
            "Seas'), "
            "('A58818501', 'zeta Comercial');"
            "INSERT INTO DECLARANTES (NIF) VALUES ('B12345674'), ('12345678Z'), ('X1234567L'), ('A58818501');"
            "INSERT INTO DECLARACIONES (NIF, EJERCICIO, PERIODO) VALUES ('B12345674', 2004, '1T'), "
            "('12345678Z', 2004, '2T'), ('X1234567L', 2003, '4T'), ('A58818501', 2004, '1T');"
            "INSERT INTO OPERACIONES (NIF_DECL, EJER_DECL, PERIODO_DECL, COD_PAIS, NIF_COM, CLAVE, NOM, "
            "BASE_IMP) "
            "VALUES ('B12345674', 2004, '1T', 'FR', '1', 'E', 'a', '100.50'), "
            "('B12345674', 2004, '1T', 'DE', '2', 'E', 'b', '-20.25'), "
            "('12345678Z', 2004, '2T', 'IT', '3', 'A', 'c', '0'), "
            "('X1234567L', 2003, '4T', 'AT', '4', 'T', 'd', '1234567.89');");
        // Releases this connection before the manager is given the same file.
        db.reset();
        Configurar(gestor);
    }
    void TearDown() override
    {
        gestor.Cerrar();
        unsetenv("KTB_DATOS");
        unsetenv("KTB_WINDIR");
    }
    void Configurar(entrega::clsGesPresentacion& g, const std::string& idioma = "C")
    {
        g.strIdioma(idioma);
        g.strCaption(idioma == "C" ? "Selección de Declaraciones" : "Aitorpenak hautatu");
        g.strBD(bde);
        g.strConsulta("LST06");
        g.strFicConfiguracion(ini);
        guiones.Instalar(g);
    }
    bool Cargar(entrega::clsGesPresentacion& g)
    {
        return g.booCargarConfiguracion(Aplicacion + "/TR917_BDL.mdb");
    }
    // The default title means that any title will do; it is not an empty string, so a test can
    // still ask for a notice whose title is empty.
    static bool Dicho(const std::string& trozo, const std::string& titulo = "\x01")
    {
        for (const auto& a : plataforma::Grabador().Avisos())
            if (a.texto.find(trozo) != std::string::npos && (titulo == "\x01" || a.titulo == titulo))
                return true;
        return false;
    }
    // The NIF column of the manager's rows, in order.
    std::vector<std::string> Nifs()
    {
        std::vector<std::string> v;
        for (const auto& f : gestor.colDeclaraciones())
            v.push_back(f.Como<plataforma::Coleccion>()->Item("NIF").CStr());
        return v;
    }

    // Member order matters: ini is built from carpeta, and gestor, declared last, is destroyed
    // first, while the scripts its factories point to and the folder still exist.
    pruebas::CarpetaTemporal carpeta;
    std::string bde;
    const std::string ini = carpeta / "TR917_2003.INI";
    pruebas::Guiones guiones;
    entrega::clsGesPresentacion gestor;
};

} // namespace prueba
