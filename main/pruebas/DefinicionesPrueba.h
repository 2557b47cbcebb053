// The entities' object definitions of the rules' tests and benchmark: the properties as the
// rules name them, in the 22-column layout of table OBJETOS, served by the storage double.
#pragma once

#include "plataforma/pruebas/AlmacenPrueba.h"

#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace prueba
{

// OBJETO ORDEN CAMPO DES_CAS DES_EUS TIPO OBLIGATORIO VAL_DEF NUM TAG CONTADOR PARTIDA SUBPARTIDA
// TIPO_DATO DECIMALES TIPO_EXT LON_EXT TIPO_SAL LON_SAL ADMITE_NEG CONTADOR_ALTERNATIVO MODALIDAD
inline Fila Propiedad(const std::string& objeto, int orden, const std::string& campo, const std::string& tipo,
                      bool obligatorio, int num, const std::string& tipoDato)
{
    // Text gets the first default and BOO gets N. Every other type falls through to 0, so both LNG
    // and CUR start from 0. The value goes out in the VAL_DEF column.
    const std::string defecto = tipo == "STR" ? "" : (tipo == "BOO" ? "N" : "0");
    // The values are positional: there must be 22 of them, in the column order listed above the
    // function, because nothing here ties a value to its column name. NUM of REPRESENTANTE, sixth
    // in its list, gives REPRESENTANTE, 6, NUM, Des NUM, Azal NUM, LNG, N, 0, 5 in the first nine
    // columns and ENTERO in the fourteenth. The columns that are not parameters carry the same
    // filler for every property.
    return {objeto,
            std::to_string(orden),
            campo,
            "Des " + campo,
            "Azal " + campo,
            tipo,
            obligatorio ? "S" : "N",
            defecto,
            std::to_string(num),
            "",
            "0",
            "0",
            "",
            tipoDato,
            "",
            "",
            "0",
            "",
            "0",
            "N",
            "0",
            ""};
}

// The entities' properties. The representative's NUM is a number; the declarant's
// address parts are all texts.
inline std::vector<Fila> DefinicionesEntidades()
{
    // All the entities share this one table, and each call of agregar below appends its rows after
    // those already there.
    std::vector<Fila> f;
    // Captures f by reference, so it works only while this function runs. The tuple list lets each
    // property be written as a braced line: name, type, obligatory, NUM, data type.
    auto agregar =
        [&](const std::string& objeto,
            std::initializer_list<std::tuple<const char*, const char*, bool, int, const char*>> props) {
            // Starts again for each object, so the first property of every entity has ORDEN 1.
            // ORDEN is simply the position in the list: a property inserted in the middle moves
            // all the later ones of its entity by one.
            int orden = 0;
            // The increment comes before the use, so numbering begins at 1 and not 0.
            for (const auto& [campo, tipo, obligatorio, num, dato] : props)
                f.push_back(Propiedad(objeto, ++orden, campo, tipo, obligatorio, num, dato));
        };
    // Eighteen properties, of which only NIF and NOM are obligatory. COD_PRO is the one LNG, so it
    // is the only one here whose default is 0.
    agregar("DECLARANTE", {{"NIF", "STR", true, 9, "TEXTO"},
                           {"NOM", "STR", true, 40, "TEXTO"},
                           {"TIPO_CON", "STR", false, 1, "CODIGO"},
                           {"NOM_CONTACTO", "STR", false, 40, "TEXTO"},
                           {"TEL_CONTACTO", "STR", false, 9, "TEXTO"},
                           {"TEL", "STR", false, 9, "TEXTO"},
                           {"SIG", "STR", false, 2, "CODIGO"},
                           {"VIA", "STR", false, 30, "TEXTO"},
                           {"NUM", "STR", false, 5, "TEXTO"},
                           {"LET", "STR", false, 2, "TEXTO"},
                           {"ESC", "STR", false, 2, "TEXTO"},
                           {"PISO", "STR", false, 2, "TEXTO"},
                           {"MAN", "STR", false, 2, "TEXTO"},
                           {"PRO", "STR", false, 30, "TEXTO"},
                           {"MUN", "STR", false, 30, "TEXTO"},
                           {"CPO", "STR", false, 5, "TEXTO"},
                           {"COD_PRO", "LNG", false, 2, "ENTERO"},
                           {"CARGO", "STR", false, 30, "TEXTO"}});
    // NIF_DECL comes first and is optional, while the representative's own NIF, second, is
    // obligatory. Only NUM takes the numeric default.
    agregar("REPRESENTANTE", {{"NIF_DECL", "STR", false, 9, "TEXTO"},
                              {"NIF", "STR", true, 9, "TEXTO"},
                              {"NOM", "STR", true, 40, "TEXTO"},
                              {"SIG", "STR", false, 2, "CODIGO"},
                              {"VIA", "STR", false, 30, "TEXTO"},
                              {"NUM", "LNG", false, 5, "ENTERO"},
                              {"LET", "STR", false, 2, "TEXTO"},
                              {"ESC", "STR", false, 2, "TEXTO"},
                              {"PISO", "STR", false, 2, "TEXTO"},
                              {"MAN", "STR", false, 2, "TEXTO"},
                              {"PRO", "STR", false, 30, "TEXTO"},
                              {"MUN", "STR", false, 30, "TEXTO"},
                              {"CPO", "STR", false, 5, "TEXTO"},
                              {"TEL", "STR", false, 9, "TEXTO"}});
    // A shorter address than the other two: SIG is followed directly by PRO, with no street,
    // number or town, so a test cannot count on VIA, NUM or MUN for this entity.
    agregar("PRESENTADOR", {{"TIPO", "STR", false, 11, "TEXTO"},
                            {"NIF", "STR", true, 9, "TEXTO"},
                            {"NOM", "STR", true, 40, "TEXTO"},
                            {"TIPO_CON", "STR", false, 1, "CODIGO"},
                            {"NOM_CONTACTO", "STR", false, 40, "TEXTO"},
                            {"TEL_CONTACTO", "STR", false, 9, "TEXTO"},
                            {"TEL", "STR", false, 9, "TEXTO"},
                            {"SIG", "STR", false, 2, "CODIGO"},
                            {"PRO", "STR", false, 30, "TEXTO"},
                            {"CPO", "STR", false, 5, "TEXTO"},
                            {"COD_PRO", "LNG", false, 2, "ENTERO"}});
    // The year and the period are obligatory. The five counts and totals are optional and default
    // to 0, the two totals being CUR with data type IMPORTE and the counts LNG.
    agregar("DECLARACION", {{"EJERCICIO", "LNG", true, 4, "ENTERO"},
                            {"COD_PERIODO", "STR", true, 2, "CODIGO"},
                            {"NUM_OPER", "LNG", false, 9, "ENTERO"},
                            {"TOT_BASE_OPER", "CUR", false, 14, "IMPORTE"},
                            {"RECT_DEC", "LNG", false, 9, "ENTERO"},
                            {"TOT_BASE_RECT", "CUR", false, 14, "IMPORTE"},
                            {"NUM_RECT", "LNG", false, 9, "ENTERO"}});
    // All five are obligatory, the base included, unlike the two bases of RECTIFICACION.
    agregar("OPERACION", {{"COD_PAIS", "STR", true, 2, "CODIGO"},
                          {"NIF_COM", "STR", true, 15, "TEXTO"},
                          {"NOM", "STR", true, 40, "TEXTO"},
                          {"CLAVE", "STR", true, 1, "CODIGO"},
                          {"BASE_IMP", "CUR", true, 13, "IMPORTE"}});
    // Two halves told apart by suffix. The _D half has the year and period, which the _R half
    // lacks, so they are seven and five properties. Both bases are optional.
    agregar("RECTIFICACION", {{"EJERCICIO_D", "LNG", true, 4, "ENTERO"},
                              {"COD_PERIODO_D", "STR", true, 2, "CODIGO"},
                              {"COD_PAIS_D", "STR", true, 2, "CODIGO"},
                              {"NIF_COM_D", "STR", true, 15, "TEXTO"},
                              {"NOM_D", "STR", true, 40, "TEXTO"},
                              {"CLAVE_D", "STR", true, 1, "CODIGO"},
                              {"BASE_IMP_D", "CUR", false, 13, "IMPORTE"},
                              {"COD_PAIS_R", "STR", true, 2, "CODIGO"},
                              {"NIF_COM_R", "STR", true, 15, "TEXTO"},
                              {"NOM_R", "STR", true, 40, "TEXTO"},
                              {"CLAVE_R", "STR", true, 1, "CODIGO"},
                              {"BASE_IMP_R", "CUR", false, 13, "IMPORTE"}});
    // 18 + 14 + 11 + 7 + 5 + 12 = 67 rows, grouped by object in the order of the calls, with ORDEN
    // rising from 1 within each group.
    return f;
}

} // namespace prueba
