// Records of the print module's data-file formats built by field name, the fixture
// presentations of its tests, and data files written as the main program writes them. No test
// framework here: the benchmarks use them too.
#pragma once

#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/PaginaCodigos.h"

#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace prueba
{

// Turns field values into data-file lines and bytes on disk. The fixture functions return maps
// from field name to value; Registros::Registro renders one map as a record of a given format, and
// PresentacionCorrecta and PresentacionGrande string records together in file order. Text stays
// UTF-8 until EscribirLineas converts it to the file's code page and hands it to EscribirBytes.
// The totals in the presenter and declarant maps are plain literals or arguments, so whoever
// changes the operations must change them too.
inline void EscribirBytes(const std::string& ruta, const std::string& bytes)
{
    // Binary mode keeps the CR LF pairs and code-page bytes exactly as built; an earlier file at
    // the path is replaced.
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f << bytes;
}

// Returns the bytes unconverted, so text in the result is still in the file's code page. A file
// that cannot be opened reads as an empty string.
inline std::string LeerBytes(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// Lines in Windows-1252 (or CP850 when oem) with CR LF.
inline void EscribirLineas(const std::string& ruta, const std::vector<std::string>& lineas, bool oem = false)
{
    std::string bytes;
    for (const std::string& l : lineas) {
        // Each line gets its CR LF, the last one included; an empty list gives an empty file.
        bytes += (oem ? plataforma::Utf8AOem(l, '?') : plataforma::Utf8AAnsi(l, '?')) + "\r\n";
    }
    EscribirBytes(ruta, bytes);
}

// Records of the print module's data-file formats from field values by name.
class Registros
{
  public:
    // The formats are loaded once per object, so one Registros can serve a whole presentation.
    Registros() { motor.booFormatos_Cargar(std::string(KV_APP_DIR) + "/MODIMP/_PRN/F_ENT.TXT"); }

    std::string Registro(const std::string& formato, const std::map<std::string, std::string>& campos) const
    {
        plataforma::Coleccion mac;
        for (const auto& [campo, valor] : campos) {
            // The engine takes values by field number, not by name: a field numbered 7 in its
            // format travels under "K_7".
            mac.Add(valor, "K_" + std::to_string(motor.lngContadorCampo(formato, campo)));
        }
        // The record type defaults to the format's name. It is added after the caller's fields so
        // that a TIPO_REG given in campos wins.
        mac.AddSiNoExiste(formato, "K_" + std::to_string(motor.lngContadorCampo(formato, "TIPO_REG")));
        return motor.strGenerarRegistro(formato, mac);
    }

    tramas::clsProcesadorFicheros motor;
};

// A sound presentation: presenter, two declarations (operations and a rectification).
inline std::map<std::string, std::string> Presentador0()
{
    // The totals match PresentacionCorrecta: two declarants, and three relations made of two
    // operations plus one rectification.
    return {{"MODELO", "917"},
            {"EJERCICIO", "2004"},
            {"NIF_PRESENTADOR", "A58818501"},
            {"NOMBRE_PRESENTADOR", "ASESORÍA NÚÑEZ S.A."},
            {"PERIODO", "2T"},
            {"TELF_RELACION", "943000000"},
            {"TOT_DECLARANTES", "2"},
            {"TOT_RELACIONES", "3"},
            {"CARGO_EMPLEO", "GERENTE"}};
}
inline std::map<std::string, std::string> Presentador6()
{
    return {{"MODELO_ADIC", "917"},
            {"EJERCICIO_ADIC", "2004"},
            {"NIF_PRESENTADOR_ADIC", "A58818501"},
            {"COD_POSTAL_ADIC", "20001"}};
}
inline std::map<std::string, std::string> Declarante1(const std::string& nif, const std::string& nombre,
                                                      const std::string& numero, const std::string& importe,
                                                      const std::string& numeroRect = "0",
                                                      const std::string& importeRect = "0")
{
    // The count and amount of operations are kept apart from those of rectifications; a caller
    // must pass figures that agree with the detail records it adds.
    return {{"MODELO", "917"},
            {"EJERCICIO", "2004"},
            {"NIF_DECLARANTE", nif},
            {"NOMBRE_DECLARANTE", nombre},
            {"PERIODO", "2T"},
            {"TELF_RELACION", "943111111"},
            {"NUM_OPER_INTRA", numero},
            {"IMPORTE_OPER_INTRA", importe},
            {"NUM_OPER_INTRA_REC", numeroRect},
            {"IMPORTE_RECTIFICACIONES", importeRect},
            {"CARGO_EMPLEO", "ADMINISTRADOR"}};
}
inline std::map<std::string, std::string> Declarante8(const std::string& nif, const std::string& referencia)
{
    return {{"MODELO_ADIC", "917"}, {"EJERCICIO_ADIC", "2004"},           {"NIF_DECLARANTE_ADIC", nif},
            {"PERIODO_ADIC", "2T"}, {"FIRMA_LOCALIDAD_ADIC", "DONOSTIA"}, {"REFERENCIA", referencia}};
}
inline std::map<std::string, std::string> Operacion(const std::string& nif, const std::string& pais,
                                                    const std::string& numero, const std::string& nombre,
                                                    const std::string& base, const std::string& clave = "E")
{
    return {{"MODELO", "917"},           {"EJERCICIO", "2004"},        {"NIF_DECLARANTE", nif},
            {"NIF_OPERADOR_PAIS", pais}, {"NIF_OPERADOR_NUM", numero}, {"NOMBRE_OPERADOR", nombre},
            {"CLAVE_OP", clave},         {"BASE_IMPONIBLE", base}};
}
inline std::map<std::string, std::string> Rectificacion(const std::string& nif, const std::string& pais,
                                                        const std::string& numero, const std::string& nombre,
                                                        const std::string& base, const std::string& baseDecl)
{
    // The rectified period, 1T of 2004, comes before the 2T that the declarant records carry.
    return {{"MODELO", "917"},
            {"EJERCICIO", "2004"},
            {"NIF_DECLARANTE", nif},
            {"NIF_OPERADOR_PAIS", pais},
            {"NIF_OPERADOR_NUM", numero},
            {"NOMBRE_OPERADOR", nombre},
            {"CLAVE_OP", "A"},
            {"RECT_EJERCICIO", "2004"},
            {"RECT_PERIODO", "1T"},
            {"RECT_BASE_IMPONIBLE", base},
            {"RECT_BASE_IMPONIBLE_DECL", baseDecl}};
}

// A rectification as the diskette file carries it: a record "2" whose taxable base is blank.
inline std::string ComoRegistro2(std::string registro)
{
    // Relies on the record type being the first character, and so on a record that is not empty.
    registro[0] = '2';
    return registro;
}

inline std::vector<std::string> PresentacionCorrecta(const Registros& r)
{
    // Each declarant's "1" is followed by its "8" and then its details, all with the same NIF. The
    // first declares 150075, which is 100050 + 50025; the second declares no operations and one
    // rectification of 20000.
    return {r.Registro("0", Presentador0()),
            r.Registro("6", Presentador6()),
            r.Registro("1", Declarante1("12345678Z", "GARCÍA PÉREZ, JOSÉ", "2", "150075")),
            r.Registro("8", Declarante8("12345678Z", "REF0000000001")),
            r.Registro("2", Operacion("12345678Z", "DE", "123456789", "MÜLLER GMBH", "100050")),
            r.Registro("2", Operacion("12345678Z", "FR", "12345678901", "SOCIÉTÉ D'ÉTUDES", "50025", "A")),
            r.Registro("1", Declarante1("B12345674", "CONSTRUCCIONES ÑANDÚ S.L.", "0", "0", "1", "20000")),
            r.Registro("8", Declarante8("B12345674", "REF0000000002")),
            ComoRegistro2(r.Registro(
                "9", Rectificacion("B12345674", "IT", "12345678901", "ROSSI SPA", "20000", "10000")))};
}

// A collective presentation of p_intDeclaraciones declarants with p_intOperaciones operations
// each, in the data file's order, its totals right.
inline std::vector<std::string> PresentacionGrande(const Registros& r, int p_intDeclaraciones, int p_intOperaciones)
{
    // Control letters of the NIF, indexed by the number modulo 23.
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    auto p0 = Presentador0();
    p0["TOT_DECLARANTES"] = std::to_string(p_intDeclaraciones);
    // Widened before multiplying, since 50000 declarants with 50000 operations would overflow an
    // int.
    p0["TOT_RELACIONES"] = std::to_string(static_cast<long long>(p_intDeclaraciones) * p_intOperaciones);
    std::vector<std::string> v = {r.Registro("0", p0), r.Registro("6", Presentador6())};
    for (int d = 0; d < p_intDeclaraciones; ++d) {
        const int numero = 10000000 + d;
        // For d = 0, 10000000 % 23 is 14, which gives 10000000Z.
        const std::string nif = std::to_string(numero) + letras[numero % 23];
        v.push_back(r.Registro("1", Declarante1(nif, "DECLARANTE ÑÚÑEZ " + std::to_string(d), std::to_string(p_intOperaciones),
                                                std::to_string(static_cast<long long>(p_intOperaciones) * 12345))));
        // Starting from 1000000000 keeps ten digits after "REF", the length used in
        // PresentacionCorrecta.
        v.push_back(r.Registro("8", Declarante8(nif, "REF" + std::to_string(1000000000 + d))));
        for (int o = 0; o < p_intOperaciones; ++o)
            v.push_back(r.Registro("2", Operacion(nif, "DE", std::to_string(100000000 + o),
                                                  "OPERADOR MÜLLER " + std::to_string(o), "12345")));
    }
    return v;
}

} // namespace prueba
