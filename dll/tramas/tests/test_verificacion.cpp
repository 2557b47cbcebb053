// The shortcuts of a loop over a data file agree with the walks they stand in for: a field's
// check by position with its check character by character, the identification by the first
// character with the walk over every format, and both after the formats are edited.
#include "Ayuda.h"

#include "dll/tramas/ClsFormato.h"
#include "dll/tramas/ModComun.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include <bit>
#include <random>
#include <set>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using tramas::clsProcesadorFicheros;

namespace
{

// A stretch for a field at `inicio`: most often the type's own shape (prefix, digits, suffix)
// with at times one character changed, else bytes at random.
std::string Registro(std::mt19937& azar, const tramas::TipoCampo& tipo, int longitud, long inicio)
{
    static const std::string alfabeto = "0123456789+-.*\\@&# aZ";
    const auto uno = [&] { return alfabeto[azar() % alfabeto.size()]; };
    std::string r(static_cast<size_t>(inicio - 1), 'x');
    if (azar() % 2) {
        r += std::string(tipo.strPrefijo());
        if (azar() % 3 == 0)
            r += (azar() % 2) ? '+' : '-';
        for (int k = 0; k < longitud; ++k)
            r += static_cast<char>('0' + azar() % 10);
        r += std::string(tipo.strSufijo());
        if (azar() % 2 && !r.empty())
            r[azar() % r.size()] = uno();
        r.resize(std::min(r.size(), static_cast<size_t>(azar() % (r.size() + 3))));
    } else {
        for (unsigned k = azar() % 16; k > 0; --k)
            r += uno();
    }
    return r;
}

// The formats of the identification tests: one told by its first character, one by its first
// two, one by its second, one by a digit, one by a blank, and one that takes anything.
const std::initializer_list<std::string> kFormatos = {
    "A | - | TIPO | TXT | 1 | A  | S | Tipo | S", "A | - | RESTO | TXT | 3 | | | Resto | N",
    "B | - | TIPO | TXT | 2 | BB | S | Tipo | S", "C | - | RELLENO | TXT | 1 | | | Relleno | N",
    "C | - | TIPO | TXT | 1 | C  | S | Tipo | S", "D | - | TIPO | NUM | 1 | 7  | S | Tipo | S",
    "F | - | TIPO | TXT | 1 |    | S | Tipo | N", "E | - | TODO | TXT | 3 | | | Todo | N",
};

// The format the walk names: the first in load order that identifies the record.
std::string PorElRecorrido(const clsProcesadorFicheros& p, const std::string& registro)
{
    for (const auto& v : p.colFormatos())
        if (v.Como<tramas::ClsFormato>()->Identificar(tramas::VistaRegistro(registro)))
            return v.Como<tramas::ClsFormato>()->strNombre();
    return "";
}

std::string PorElMotor(const clsProcesadorFicheros& p, const std::string& registro)
{
    Coleccion errores;
    std::string formato;
    p.booFTO_Validar_Extendida(registro, errores, formato);
    return formato;
}

// The columns of the edit of a field, as the format editor hands them.
Coleccion Edicion(const std::string& formato, const std::string& nombre, const std::string& ciego)
{
    Coleccion d;
    for (const auto& [valor, clave] : std::initializer_list<std::pair<std::string, const char*>>{
             {formato, "FOR_NOM"},
             {"", "CPO_CON"},
             {nombre, "CPO_NOM"},
             {"TXT", "CPO_TIP"},
             {"1", "CPO_LON"},
             {ciego, "CPO_CIE"},
             {"S", "CPO_DEF"},
             {"Tipo", "CPO_DES"},
             {"S", "CPO_OBL"},
             {"", "CPO_OBJ"},
             {"", "CPO_PRO"},
             {"", "CPO_VIS"}})
        d.Add(valor, clave);
    return d;
}

class TramasVerificacion : public ConCarpeta
{
  protected:
    void Cargar()
    {
        const std::string f = Ruta("F.TXT");
        EscribirDefinicion(f, kFormatos);
        ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
        Grabador().Limpiar();
    }
    clsProcesadorFicheros p;
};

} // namespace

TEST(TramasCampo, TheCheckByPositionFindsWhatTheCheckByCharacterFinds)
{
    std::mt19937 azar(917);
    long limpios = 0, sucios = 0;
    for (const char* tipo :
         {"TXT", "NUM", "NUM+-", "DEC3+-", "INE+", "NE+", "NNE+", "NE+-", "NNE+-", "CENT+-", "CENT"}) {
        for (int longitud : {1, 3, 6}) {
            for (bool obligatorio : {false, true}) {
                for (long inicio : {1L, 4L}) {
                    const auto c = Campo(tipo, longitud, "", obligatorio, inicio);
                    for (int vuelta = 0; vuelta < 150; ++vuelta) {
                        const std::string r = Registro(azar, c->tipo(), longitud, inicio);
                        Coleccion errores;
                        const bool sinFaltas =
                            c->VerificarRegistro(tramas::VistaRegistro(r), 0, errores) && errores.Count() == 0;
                        ASSERT_EQ(c->booSinFaltasAscii(r), sinFaltas) << tipo << " " << longitud << " '" << r << "'";
                        (sinFaltas ? limpios : sucios) += 1;
                        // The type's findings, counted, by position and by character.
                        const std::string_view trozo =
                            tramas::VistaRegistro(r).Trozo(inicio, c->lngLongRealCampo());
                        const unsigned faltas = c->tipo().Faltas(trozo, longitud, true);
                        ASSERT_EQ(faltas, c->tipo().Faltas(trozo, longitud)) << tipo << " '" << r << "'";
                        Coleccion delTipo;
                        c->tipo().Verificar(trozo, longitud, "CAMPO", inicio, delTipo);
                        EXPECT_EQ(delTipo.Count(), std::popcount(faltas)) << tipo << " '" << r << "'";
                    }
                }
            }
        }
    }
    // Both answers came up often enough to mean something.
    EXPECT_GT(limpios, 1000);
    EXPECT_GT(sucios, 1000);
}

TEST_F(TramasVerificacion, ARecordWithFaultsGetsTheSameFindingsInPlainTextAndWithAccents)
{
    const std::string f = Ruta("F.TXT");
    EscribirDefinicion(f, {"2 | - | TIPO | NUM | 1 | 2 | S | Tipo | S", "2 | 1 | NOMBRE | TXT | 6 | | | Nombre | S",
                           "2 | 2 | CLAVE | TXT | 1 | | | Clave | S", "2 | 3 | BASE | NUM | 5 | | | Base | N",
                           "2 | 4 | SALDO | NUM+- | 4 | | | Saldo | N", "2 | 5 | NE | NE+ | 2 | | | NE | N"});
    ASSERT_TRUE(p.booFormatos_Cargar(f)) << Avisos();
    struct Caso {
        std::string registro; // the name in plain text, from character 2
        std::vector<std::string> hallazgos;
    };
    const Caso casos[] = {
        {"2MULLERE00123-012*@+12#", {}},
        {"2MULLERE00A23-012*@+12#", {"Contenido Alfanumerico en un Campo numérico BASE 9"}},
        {"2MULLERE00123 012*@+12#", {"Contenido Erroneo en un Campo numérico con signoSALDO 14"}},
        {"2MULLERE00123-012*@-12%",
         {"El prefijo de campo no es correcto NE 18", "El sufijo de campo no es correcto NE 18"}},
        {"2MULLER 00123-012*@+12#", {}},
        {"2MULLERE00123-012", {"El prefijo de campo no es correcto NE 18", "El sufijo de campo no es correcto NE 18"}},
        {"2MULLERE0012",
         {"Contenido Erroneo en un Campo numérico con signoSALDO 14", "El prefijo de campo no es correcto NE 18",
          "El sufijo de campo no es correcto NE 18"}},
        {"2MULLER",
         {"El campo CLAVEes obligatorio. No tiene valor.", "Contenido Erroneo en un Campo numérico con signoSALDO 14",
          "El prefijo de campo no es correcto NE 18", "El sufijo de campo no es correcto NE 18"}},
    };
    for (const Caso& c : casos) {
        for (const std::string& nombre : {std::string("MULLER"), std::string("MÜLLER")}) {
            std::string registro = c.registro;
            registro.replace(1, 6, nombre);
            Coleccion errores;
            std::string formato;
            EXPECT_EQ(p.booFTO_Validar_Extendida(registro, errores, formato), c.hallazgos.empty()) << registro;
            EXPECT_EQ(formato, "2");
            std::vector<std::string> textos;
            for (const auto& e : errores)
                textos.push_back(e.CStr());
            EXPECT_EQ(textos, c.hallazgos) << registro;
        }
    }
}

TEST_F(TramasVerificacion, TheFirstCharacterNamesTheFormatTheWalkNames)
{
    Cargar();
    std::mt19937 azar(917);
    const std::vector<std::string> piezas = {"A", "a", "B", "b", "C", "c", "7", " ", "x", "Ñ", "\x01", "\xff"};
    std::set<std::string> nombrados;
    for (int vuelta = 0; vuelta < 3000; ++vuelta) {
        std::string r;
        for (unsigned k = azar() % 6; k > 0; --k)
            r += piezas[azar() % piezas.size()];
        const std::string esperado = PorElRecorrido(p, r);
        ASSERT_EQ(PorElMotor(p, r), esperado) << "'" << r << "'";
        nombrados.insert(esperado);
    }
    // Every format, and none, came up.
    EXPECT_EQ(nombrados, (std::set<std::string>{"A", "B", "C", "D", "E", "F"}));
}

TEST_F(TramasVerificacion, AnEditedFormatIsIdentifiedAndReadByItsNewDefinition)
{
    Cargar();
    ASSERT_EQ(PorElMotor(p, "A12"), "A");
    ASSERT_EQ(p.strFTO_ExtraerCampo("A12", "TIPO", "", 0, ""), "A");

    // The blind value changes: the old first character no longer names the format.
    ASSERT_TRUE(p.booABM_Campo("A", "TIPO", Edicion("A", "TIPO", "Q"), false)) << Avisos();
    EXPECT_EQ(PorElMotor(p, "Q12"), "A");
    EXPECT_EQ(PorElMotor(p, "A12"), "E");
    EXPECT_EQ(p.strFTO_ExtraerCampo("Q12", "TIPO", "", 0, ""), "Q");

    // The field is renamed: the old name is not found any more.
    ASSERT_TRUE(p.booABM_Campo("A", "TIPO", Edicion("A", "CLASE", "Q"), false)) << Avisos();
    Grabador().Limpiar();
    EXPECT_EQ(p.strFTO_ExtraerCampo("Q12", "TIPO", "", 0, ""), "");
    EXPECT_TRUE(HayAviso("El Nombre del Campo TIPO no existe en el Formato A")) << Avisos();
    EXPECT_EQ(p.strFTO_ExtraerCampo("Q12", "CLASE", "", 0, ""), "Q");
    EXPECT_EQ(PorElMotor(p, "Q12"), PorElRecorrido(p, "Q12"));
}
