// The checks a reader on another thread makes on its own copy of the formats: the same answers
// as the reporting calls, never a box, a throw wherever those calls would speak, and a copy
// that shares nothing with the formats it was made from.
#include "Ayuda.h"

#include "dll/tramas/ClsFormato.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/ErrorVB.h"

#include <memory>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using tramas::clsProcesadorFicheros;

namespace
{

class TramasSinAviso : public ConCarpeta
{
  protected:
    void SetUp() override
    {
        const std::string f = Ruta("F.TXT");
        EscribirDefinicion(
            f, {"2 | - | TIPO | NUM | 1 | 2 | S | Tipo | S", "2 | 1 | NOMBRE | TXT | 6 | | | Nombre | S",
                "2 | 2 | CLAVE | TXT | 1 | | | Clave | S", "2 | 3 | BASE | NUM | 5 | | | Base | N",
                "2 | 4 | SALDO | NUM+- | 4 | | | Saldo | N", "2 | 5 | NE | NE+ | 2 | | | NE | N",
                "3 | - | TIPO | NUM | 1 | 3 | S | Tipo | S", "3 | TAB | FILAS | 2 | 1",
                "3 | - | CIFRA | NUM | 2 | | | Cifra | N"});
        origen = std::make_unique<clsProcesadorFicheros>();
        ASSERT_TRUE(origen->booFormatos_Cargar(f)) << Avisos();
        ASSERT_TRUE(copia.booCopiarFormatosCargados(*origen)) << Avisos();
        Grabador().Limpiar();
    }

    // Records of both formats, sound and faulty, in plain text and with accents, and of none.
    static std::vector<std::string> Registros()
    {
        std::vector<std::string> v;
        for (const char* r :
             {"2MULLERE00123-012*@+12#", "2MULLERE00A23-012*@+12#", "2MULLERE00123 012*@+12#",
              "2MULLERE00123-012*@-12%", "2MULLER 00123-012*@+12#", "2MULLERE00123-012", "2MULLERE0012",
              "2MULLER", "2", "31234", "312X4", "3", "7MULLERE00123-012*@+12#", ""}) {
            v.emplace_back(r);
            if (v.back().size() > 6) {
                v.push_back(std::string(v.back()).replace(1, 6, "MÜLLER"));
            }
        }
        return v;
    }

    std::unique_ptr<clsProcesadorFicheros> origen;
    clsProcesadorFicheros copia;
};

TEST_F(TramasSinAviso, TheCopyAnswersAsTheReportingCallsWithoutABox)
{
    int limpios = 0, conFaltas = 0, tablas = 0;
    for (const std::string& r : Registros()) {
        Coleccion hallazgos;
        std::string formato;
        const bool valido = origen->booFTO_Validar_Extendida(r, hallazgos, formato);
        const std::string tipo = origen->strFTO_ExtraerCampo(r, "TIPO", "", 0, "");
        Grabador().Limpiar();

        const tramas::ClsFormato* f = copia.FormatoDelRegistro(r);
        ASSERT_EQ(f ? f->strNombre() : std::string(), formato) << r;
        if (!f) {
            continue;
        }
        EXPECT_EQ(f->strExtraerCampoSinAviso(r, "TIPO"), tipo) << r;
        if (formato == "3") {
            // A format with a table is left to the reporting walk.
            EXPECT_THROW(static_cast<void>(f->booSinFaltas(r)), plataforma::ErrorVB) << r;
            ++tablas;
        } else {
            EXPECT_EQ(f->booSinFaltas(r), valido) << r;
            ++(valido ? limpios : conFaltas);
        }
        EXPECT_TRUE(Grabador().Avisos().empty()) << r << ": " << Avisos();
    }
    EXPECT_GE(limpios, 4);
    EXPECT_GE(conFaltas, 8);
    EXPECT_GE(tablas, 3);
}

TEST_F(TramasSinAviso, AFieldTheFormatLacksThrowsWhereTheReportingCallSpeaks)
{
    const std::string r = "2MULLERE00123-012*@+12#";
    EXPECT_EQ(origen->strFTO_ExtraerCampo(r, "NO_HAY", "", 0, ""), "");
    EXPECT_TRUE(HayAviso("no existe")) << Avisos();
    Grabador().Limpiar();
    const tramas::ClsFormato* f = copia.FormatoDelRegistro(r);
    ASSERT_NE(f, nullptr);
    EXPECT_THROW(static_cast<void>(f->strExtraerCampoSinAviso(r, "NO_HAY")), plataforma::ErrorVB);
    EXPECT_THROW(static_cast<void>(f->strExtraerCampoSinAviso(r, "")), plataforma::ErrorVB);
    // A record shorter than the field gives nothing, as the reporting call gives.
    EXPECT_EQ(f->strExtraerCampoSinAviso("", "TIPO"), origen->strFTO_ExtraerCampo("", "TIPO", "", 0, "2"));
    Grabador().Limpiar();
    static_cast<void>(f->strExtraerCampoSinAviso("", "TIPO"));
    EXPECT_TRUE(Grabador().Avisos().empty()) << Avisos();
}

TEST_F(TramasSinAviso, TheCopySharesNoFormatAndOutlivesItsOrigin)
{
    ASSERT_EQ(copia.colFormatos().Count(), origen->colFormatos().Count());
    for (long i = 1; i <= copia.colFormatos().Count(); ++i) {
        EXPECT_EQ(copia.strNombreFormato(i), origen->strNombreFormato(i));
        EXPECT_NE(copia.colFormatos().Item(i).Como<tramas::ClsFormato>().get(),
                  origen->colFormatos().Item(i).Como<tramas::ClsFormato>().get());
    }
    // A copy of a copy is the same formats again.
    clsProcesadorFicheros segunda;
    ASSERT_TRUE(segunda.booCopiarFormatosCargados(copia));
    origen.reset();
    for (const clsProcesadorFicheros* p : {&copia, &segunda}) {
        const tramas::ClsFormato* f = p->FormatoDelRegistro("2MÜLLERE00123-012*@+12#");
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->booSinFaltas("2MÜLLERE00123-012*@+12#"));
        EXPECT_FALSE(f->booSinFaltas("2MÜLLERE00A23-012*@+12#"));
    }
    // Nothing loaded, nothing to copy.
    clsProcesadorFicheros vacio, otra;
    EXPECT_FALSE(otra.booCopiarFormatosCargados(vacio));
    EXPECT_EQ(otra.colFormatos().Count(), 0);
    EXPECT_TRUE(Grabador().Avisos().empty()) << Avisos();
}

} // namespace
