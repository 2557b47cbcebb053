// Test doubles of the record objects the outputs read, and a fixture with the services loaded:
// object definitions taken from the shipped print layout (object, property, counter, length),
// parameters set by name, and the page printer over the shipped layout and pictures.
#pragma once

#include "print_module/salidas/clsPresentacion.h"
#include "print_module/salidas/iDeclaracion.h"
#include "print_module/salidas/iPresentador.h"
#include "print_module/salidas/tests/RegistrosPrueba.h"

#include "dll/ajustes/clsGestorParametros.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/papel/ClsProcesadorImpresion.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Carpetas.h"
#include "plataforma/Lineas.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"
#include "plataforma/pruebas/AlmacenPrueba.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace prueba
{

// The presentation with its protected steps in reach of the tests.
class PresentacionAbierta : public modimp::salidas::clsPresentacion
{
  public:
    using modimp::salidas::clsPresentacion::booImprimirCaratulaDeclarante;
    using modimp::salidas::clsPresentacion::booImprimirEtiquetas;
    using modimp::salidas::clsPresentacion::booComplementaria;
    using modimp::salidas::clsPresentacion::booSustitutiva;
    // Sets the protected diskette count directly, so label tests can choose it without first
    // writing a diskette file through booSeleccionarUnidad.
    void TotalDiscos(int16_t n) { m_intTotalDiscos = n; }
};

// Object definitions of the printed objects, from the print layout's object and property
// columns; the numeric ones are whole numbers.
inline std::vector<pruebas::Fila> FilasDeDiseno(const std::string& diseno)
{
    // Fields named here are defined as LNG and ENTERO; a field outside the set becomes STR and
    // TEXTO. A numeric field added to the tests has to be listed here to accept whole numbers as
    // such.
    static const std::set<std::string> enteros = {"EJERCICIO",
                                                  "NUM",
                                                  "TOT_DECLARANTES",
                                                  "TOT_RELACIONES",
                                                  "NUM_OPER_INTRA",
                                                  "NUM_OPER_INTRA_REC",
                                                  "TOTAL_REGISTROS",
                                                  "COD_POSTAL_ADIC",
                                                  "COD_PROVINCIA",
                                                  "FIRMA_FECHA_DIA_ADIC",
                                                  "FIRMA_FECHA_ANO_ADIC",
                                                  "FECHA_PRESENTACION"};
    std::vector<pruebas::Fila> filas;
    // The first definition of an object and field pair wins. The layout is read before the fixed
    // lists below, so those only fill in what the layout does not define, and a field printed in
    // several places gives one row.
    std::set<std::string> vistas;
    const auto fila = [&](const std::string& objeto, const std::string& campo, const std::string& contador,
                          const std::string& longitud) {
        if (!vistas.insert(objeto + "." + campo).second)
            return;
        const bool entero = enteros.count(campo) > 0;
        // The columns are positional and must keep the order the object manager's store expects.
        // The second is a running number from 1, taken from the rows already held, so skipped
        // duplicates leave no gap.
        filas.push_back({objeto,   std::to_string(filas.size() + 1),
                         campo,    campo,
                         campo,    entero ? "LNG" : "STR",
                         "N",      "",
                         longitud, "",
                         contador, "0",
                         "",       entero ? "ENTERO" : "TEXTO",
                         "",       "",
                         "0",      "",
                         "0",      "N",
                         "0",      ""});
    };
    // The layout is in the ANSI code page, so it is converted before being cut into lines and
    // fields; the rest of the test code works in UTF-8.
    const auto texto = plataforma::AnsiAUtf8(pruebas::Leer(diseno));
    for (const std::string& linea : plataforma::PartirLineas(texto)) {
        const auto c = plataforma::Split(linea, "@");
        // The size is tested first because column 13 is read below, which needs at least 14
        // fields. Lines that do not start with C, or that name no object, are passed over. A
        // length of "0" becomes 255, while "30" is kept.
        if (c.size() >= 14 && c[0] == "C" && !c[11].empty())
            fila(c[11], c[12], c[5], c[13] == "0" ? "255" : c[13]);
    }
    // Both persons get the same fields, used by the tests and the outputs beyond those in the
    // layout. Where the layout already defined one, its own length and counter stand.
    for (const char* persona : {"PRESENTADOR", "DECLARANTE"})
        for (const char* campo : {"SIGLAS",
                                  "VIA",
                                  "NUM",
                                  "ESCALERA",
                                  "PISO",
                                  "PUERTA",
                                  "EJERCICIO",
                                  "TOT_DECLARANTES",
                                  "TOT_RELACIONES",
                                  "NUM_OPER_INTRA",
                                  "NUM_OPER_INTRA_REC",
                                  "CARGO_ADIC",
                                  "COD_POSTAL_ADIC",
                                  "DECL_COMPLEMENTARIA",
                                  "DECL_SUSTITUTIVA",
                                  "SOPORTE",
                                  "FIRMA_LOCALIDAD_ADIC",
                                  "FIRMA_FECHA_DIA_ADIC",
                                  "FIRMA_FECHA_MES_ADIC",
                                  "FIRMA_FECHA_ANO_ADIC"})
            fila(persona, campo, "0", "30");
    for (const char* campo : {"ORIGEN_GRABACION_PDF", "IDIOMA", "FECHA_PRESENTACION", "ORIGEN_GRABACION",
                              "LETRA_CAJA", "NUMERO_CAJA", "VERSION", "SUBVERSION", "GRABACION_SALIDA_PDF"})
        fila("PDF917", campo, "0", "8");
    fila("INTERNET", "XML_FIC_NOM", "0", "255");
    return filas;
}

// Builds the services in the order they depend on each other: definitions, then parameters, record
// formats and the page printer, and last the presentation that shares them. Tests add declarations
// with Declaracion and object values with Instancia.
class ConServicios : public pruebas::ConCarpeta
{
  protected:
    // The Qt application is started once for the whole suite and not for each test, and ended
    // after the last one.
    static void SetUpTestSuite() { pruebas::AplicacionQt::Iniciar(); }
    static void TearDownTestSuite() { pruebas::AplicacionQt::Terminar(); }
    void SetUp() override
    {
        // An empty printer list replaces the machine's own, so results do not depend on the
        // printers installed. TearDown takes the replacement away again.
        plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{});
        const std::string diseno = std::string(KV_SOURCE_DIR) + "/datos/_PRN/DEF_IMP.TXT";
        pruebas::AlmacenPrueba almacen(FilasDeDiseno(diseno));
        objetos = std::make_shared<moldes::clsgestorObjetos>();
        // A failed load ends SetUp at once, because the steps that follow and the tests themselves
        // need these definitions.
        ASSERT_TRUE(objetos->booCargarGestorObjetos(almacen));
        parametros = std::make_shared<ajustes::clsGestorParametros>();
        parametros->strParametro("IDIOMA", "C");
        ficheros = std::make_shared<tramas::clsProcesadorFicheros>();
        ASSERT_TRUE(ficheros->booFormatos_Cargar(std::string(KV_TEST_DATA) + "/F_ENT_PRUEBA.TXT"));
        ASSERT_TRUE(impresora.booCargar(diseno));
        impresora.strRutaArchivo(std::string(KV_APP_DIR) + "/MODIMP/_WMF");
        pdf = Ruta("salida.pdf");
        // The printer name is a file path, so printed pages land in salida.pdf inside the test's
        // folder, where the tests look for them through pdf.
        impresora.strImpresora(pdf);
        presentacion.clsGestorObjetos = objetos;
        presentacion.clsGestorParametros = parametros;
        presentacion.clsProcesadorFicheros = ficheros;
        presentador = std::make_shared<PresentadorPrueba>();
        presentacion.objPresentador = presentador;
        plataforma::Grabador().Limpiar();
    }
    void TearDown() override
    {
        // Releases the declarations and deletes the presentation's work file, also for tests that
        // never wrote a diskette. It has no effect where the test already called it.
        presentacion.Terminar();
        plataforma::EstablecerImpresorasDePrueba(std::nullopt);
    }

    // A new instance of the object, with its defaults, under its name in the collection.
    moldes::ValoresObjeto& Instancia(plataforma::Coleccion& destino, const std::string& objeto)
    {
        auto instancia = plataforma::NuevaColeccion();
        // EXPECT is used because ASSERT needs a function that returns void, and this one returns a
        // reference.
        EXPECT_TRUE(objetos->booCrearObjeto(objeto, *instancia));
        // The collection keeps the instance alive after this function returns, so the reference
        // handed back must not be used once destino has dropped it.
        destino.Add(instancia, objeto);
        return *instancia;
    }
    std::shared_ptr<DeclaracionPrueba> Declaracion(const std::vector<std::string>& registros)
    {
        auto d = std::make_shared<DeclaracionPrueba>();
        // File name and number both come from the list size before the insertion: the first
        // declaration is declaracion1.ktd with number 1. After the list is cleared, the names
        // start again and the earlier files are overwritten.
        d->disco = Ruta("declaracion" + std::to_string(presentacion.colDeclaraciones.size() + 1) + ".ktd");
        std::string texto;
        for (const auto& r : registros)
            texto += r + "\r\n";
        pruebas::Escribir(d->disco, texto);
        d->numero = static_cast<int16_t>(presentacion.colDeclaraciones.size() + 1);
        presentacion.colDeclaraciones.push_back(d);
        return d;
    }

    // Held by shared pointer so that a test can hand the same services to a second presentation
    // besides the fixture's own.
    std::shared_ptr<moldes::clsgestorObjetos> objetos;
    std::shared_ptr<ajustes::clsGestorParametros> parametros;
    std::shared_ptr<tramas::clsProcesadorFicheros> ficheros;
    std::shared_ptr<PresentadorPrueba> presentador;
    papel::ClsProcesadorImpresion impresora;
    PresentacionAbierta presentacion;
    std::string pdf;
};

} // namespace prueba
