// A storage double for the tests of the object manager and of what stands on it: definition
// rows of table OBJETOS in the 22-column layout, answered as the database storage answers them
// (distinct object names for a one-field call, every row ordered by object and order for the
// full call).
#pragma once

#include "plataforma/Coleccion.h"
#include "plataforma/Texto.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <algorithm>
#include <string>
#include <vector>

namespace pruebas
{

using Fila = std::vector<std::string>;

// OBJETO ORDEN CAMPO DES_CAS DES_EUS TIPO OBLIGATORIO VAL_DEF NUM TAG CONTADOR PARTIDA SUBPARTIDA
// TIPO_DATO DECIMALES TIPO_EXT LON_EXT TIPO_SAL LON_SAL ADMITE_NEG CONTADOR_ALTERNATIVO MODALIDAD
inline std::vector<Fila> FilasBase()
{
    return {
        {"DECLARACION", "1", "EJERCICIO", "Ejercicio", "Ekitaldia", "LNG", "S", "",  "4", "",  "1",
         "0",           "",  "ENTERO",    "",          "N",         "4",   "N", "4", "N", "2", ""},
        {"DECLARACION", "2", "TOT_BASE", "Base total", "Oinarri osoa", "CUR", "n",   "12.5", "2",
         "CENT",        "7", "7",        "x",          "IMPORTE",      "",    "IMP", "15",   "IMPS",
         "17",          "s", "0",        "M1"},
        {"DECLARACION", "3", "PRESENTADA", "Presentada", "Aurkeztua", "BOO", "S", "S", "1", "", "12", "", "",
         "LOGICO",      "",  "",           "0",          "",          "0",   "",  "3", ""},
        {"DECLARACION", "4", "NOMBRE", "Nombre ", "Izena ", "STR", "s", "ABC", "40", "RD_04", "4",
         "20",          "",  "TEXTO",  "",        "",       "0",   "",  "0",   "",   "0",     ""},
        {"DECLARACION", "5", "FECHA", "Fecha", "Data", "STR", "", "",  "10", "",  "5",
         "21",          "",  "FECHA", "",      "",     "0",   "", "0", "",   "0", ""},
        {"DECLARACION", "6", "PORCENTAJE", "Porcentaje", "Ehunekoa", "CUR", "", "",  "5", "",  "6",
         "22",          "",  "PORCENTAJE", "2",          "",         "0",   "", "0", "",  "0", ""},
        {"DECLARACION", "7", "NUM_OPER", "Operaciones", "Eragiketak", "LNG", "", "",  "9", "", "8", "23", "",
         "ENTERO",      "",  "",         "0",           "",           "0",   "", "0", ""},
        {"DECLARACION", "8", "COD_PERIODO", "Periodo", "Aldia", "STR",    "", "",
         "2",           "",  "0",           "",        "",      "CODIGO", "", "",
         "0",           "",  "0",           "",        "0",     ""},
        {"OPERACION", "1", "NIF",   "NIF", "IFZ", "STR", "S", "",  "9", "",  "20",
         "",          "",  "TEXTO", "",    "",    "0",   "",  "0", "",  "0", ""},
        {"OPERACION", "2", "BASE",    "Base", "Oinarria", "CUR", "S", "",  "2", "CENT", "21",
         "30",        "",  "IMPORTE", "",     "",         "0",   "",  "0", "",  "0",    ""},
        {"OPERACION", "3", "CLAVE",  "Clave", "Gakoa", "LNG", "", "5", "3", "",  "22",
         "31",        "",  "CODIGO", "",      "",      "0",   "", "0", "",  "0", ""},
    };
}

class AlmacenPrueba : public plataforma::iInterfazAlmacenamiento
{
  public:
    explicit AlmacenPrueba(std::vector<Fila> filas) : m_filas(std::move(filas)) {}

    bool booRecuperarDatos(plataforma::Coleccion& p_Campos, plataforma::Coleccion& p_Tablas,
                           plataforma::Coleccion& p_Opciones, plataforma::Coleccion& p_CamposOrdenacion,
                           plataforma::Coleccion& p_Datos) override
    {
        ++llamadas;
        campos.push_back(Textos(p_Campos));
        tablas.push_back(Textos(p_Tablas));
        orden.push_back(Textos(p_CamposOrdenacion));
        opciones.push_back(p_Opciones.Count());
        p_Datos.Clear();
        if (llamadas == fallarEnLlamada)
            return false;
        std::vector<Fila> filas = m_filas;
        std::stable_sort(filas.begin(), filas.end(), [](const Fila& a, const Fila& b) {
            return a.size() > 1 && b.size() > 1 &&
                   (a[0] != b[0] ? a[0] < b[0] : std::stol(a[1]) < std::stol(b[1]));
        });
        std::vector<std::string> vistos;
        for (const Fila& f : filas) {
            auto fila = plataforma::NuevaColeccion();
            if (p_Campos.Count() == 1) {
                if (std::find(vistos.begin(), vistos.end(), f[0]) != vistos.end())
                    continue;
                vistos.push_back(f[0]);
                fila->Add(f[0]);
            } else {
                for (const std::string& v : f)
                    fila->Add(v);
            }
            p_Datos.Add(plataforma::Variant(fila));
        }
        return true;
    }

    static std::vector<std::string> Textos(const plataforma::Coleccion& c)
    {
        std::vector<std::string> v;
        for (const auto& i : c)
            v.push_back(i.CStr());
        return v;
    }

    int llamadas = 0;
    int fallarEnLlamada = 0;
    std::vector<std::vector<std::string>> campos, tablas, orden;
    std::vector<long> opciones;

  private:
    std::vector<Fila> m_filas;
};

} // namespace pruebas

// The object manager's tests, and the tests built on them, name the double from their own
// namespace.
namespace prueba
{
using pruebas::AlmacenPrueba;
using pruebas::Fila;
using pruebas::FilasBase;
} // namespace prueba
