// Shared helpers of the viewer tests: a viewer configured over the test formats and the built
// viewer database, and presentation records laid out field by field.
#pragma once

#include "plataforma/pruebas/Avisos.h"

#include "dll/anexos/clsCompresorZip.h"
#include "dll/lupa/clsVisor.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/ConCarpeta.h"
#include "plataforma/pruebas/Ficheros.h"

#include <memory>
#include <string>
#include <vector>

namespace prueba
{

using pruebas::Avisos;

inline std::string Txt(const std::string& s, long n)
{
    return plataforma::Left(s + plataforma::Space(n), n);
}

inline std::string R0(const std::string& nombre)
{
    return "0917"
           "2004" +
           Txt("B12345674", 9) + Txt(nombre, 40) + "00002" + plataforma::Space(10);
}
inline std::string R1(const std::string& nif, const std::string& nombre, const std::string& importe,
                      const std::string& operadores)
{
    return "1917"
           "2004"
           "1T" +
           Txt(nif, 9) + Txt(nombre, 40) + importe + operadores + "20040415";
}
inline std::string R2(char tipo, const std::string& nif, const std::string& nombre, const std::string& base)
{
    return std::string(1, tipo) +
           "917"
           "2004" +
           Txt(nif, 9) + "FR" + Txt("FR12345678901", 15) + Txt(nombre, 40) + "E" + base +
           plataforma::Space(5);
}

// A collective diskette file: a presenter, two declarants with operations and a rectification.
inline std::vector<std::string> Registros()
{
    return {R0("ASESORÍA ÑANDÚ, S.L."),
            R1("12345678Z", "MUÑOZ IBÁÑEZ, ÇÉSAR", "+000000000123456", "000000002"),
            R2('2', "12345678Z", "SOCIÉTÉ GÉNÉRALE", "+0000001234567"),
            R2('2', "12345678Z", "ÉPICERIE FINE", "-0000000000050"),
            R1("87654321X", "ETXEBERRIA, AITOR", "+000000000000000", "000000000"),
            R2('9', "87654321X", "BOULANGERIE", "+0000000010000")};
}

inline std::string Fichero(const std::vector<std::string>& registros)
{
    std::string s;
    for (const auto& r : registros)
        s += plataforma::Utf8AAnsi(r, '?') + "\r\n";
    return s;
}

// The XML document of an Internet file holding the records as its subrecords.
inline std::string Xml(const std::vector<std::string>& registros)
{
    std::string s = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n<ENVIO>\r\n<DATOS>\r\n<REG NAME='1'>\r\n";
    int j = 0;
    for (const auto& r : registros)
        s += "<SUBREG ORDEN='" + std::to_string(++j) + "'>" + plataforma::Utf8AAnsi(r, '?') + "</SUBREG>\r\n";
    return s + "</REG>\r\n</DATOS>\r\n</ENVIO>\r\n";
}

inline std::unique_ptr<lupa::clsVisor> Visor(const std::string& carpeta, const std::string& idioma = "C")
{
    auto v = std::make_unique<lupa::clsVisor>();
    v->strFicheroConfiguracion(carpeta + "/Visor.ini");
    v->strIdioma(idioma);
    v->strFormatoDesconocido("9");
    v->strBDL(std::string(KV_APP_DIR) + "/Visor.MDB");
    v->strFicFormatoEntrada(std::string(KV_TEST_DATA) + "/F_ENT.TXT");
    v->strMascaraFicDisquete("*.*");
    v->strMascaraFicInternet("*.917");
    return v;
}

// Packs `xml` as the one member of an Internet file.
inline void Zip(const std::string& carpeta, const std::string& zip, const std::string& xml)
{
    const std::string miembro = carpeta + "/declaracion.xml";
    pruebas::Escribir(miembro, xml);
    anexos::clsCompresorZip z;
    z.AddFile(miembro);
    z.booComprimir(zip);
}

} // namespace prueba
