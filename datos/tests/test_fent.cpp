// The data-file formats as both programs load them: the main program's _PRN/F_ENT.TXT and the
// print module's MODIMP/_PRN/F_ENT.TXT lay every record out alike, at its fixed length; every
// field that names a main-program property carries the counter its definitions give it, and
// every field that names a print-module property names one of the print module's definitions.
#include "dll/ajustes/clsInterfazAlmac.h"
#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/ClsFormato.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using plataforma::Coleccion;
using plataforma::Grabador;

namespace
{

// Record "A" is left out because the generator writes it to the print module's file alone, and the
// first test needs each name in both files.
const char* const kRegistros[] = {"0", "6", "1", "8", "2", "9"};

std::shared_ptr<tramas::ClsFormato> Formato(tramas::clsProcesadorFicheros& p_Motor, const char* p_szNombre)
{
    return p_Motor.colFormatos().Item(p_szNombre).Como<tramas::ClsFormato>();
}

TEST(DatosFormatosFichero, BothProgramsLayEveryRecordOutAlikeAtItsLength)
{
    Grabador().Limpiar();
    tramas::clsProcesadorFicheros principal, modimp;
    ASSERT_TRUE(principal.booFormatos_Cargar(std::string(KV_APP_DIR) + "/_PRN/F_ENT.TXT"));
    ASSERT_TRUE(modimp.booFormatos_Cargar(std::string(KV_APP_DIR) + "/MODIMP/_PRN/F_ENT.TXT"));
    for (const char* nombre : kRegistros) {
        auto p = Formato(principal, nombre), m = Formato(modimp, nombre);
        ASSERT_TRUE(p && m) << nombre;
        // The lines of the diskette file are 250; the signature record, with the declarant's and
        // the representative's addresses, stays between the two programs and is longer.
        const long longitud = std::string(nombre) == "8" ? 400 : 250;
        // The generator lets record "6" be longer than the diskette lines, as it does "8", but
        // here it is held to 250. Lengthening it in the table means changing the expected length
        // as well.
        EXPECT_EQ(p->lnglongitud(), longitud) << nombre;
        EXPECT_EQ(m->lnglongitud(), longitud) << nombre;
        // This must stop the test on a mismatch: the loop below runs to the main program's count
        // and reads the print module's fields by the same index.
        ASSERT_EQ(p->colCampos().Count(), m->colCampos().Count()) << nombre;
        for (long i = 1; i <= p->colCampos().Count(); ++i) {
            auto a = p->colCampos().Item(i).Como<tramas::ClsCampo>();
            auto b = m->colCampos().Item(i).Como<tramas::ClsCampo>();
            ASSERT_TRUE(a && b);
            EXPECT_EQ(a->strNombreCampo(), b->strNombreCampo()) << nombre;
            // Fields are paired by index, not by name, so a change of order in one file fails here
            // even if both hold the same fields.
            EXPECT_EQ(a->lngPosicionInicial(1), b->lngPosicionInicial(1))
                << nombre << " " << a->strNombreCampo();
            EXPECT_EQ(a->strTipoCampo(), b->strTipoCampo()) << nombre << " " << a->strNombreCampo();
            EXPECT_EQ(a->lngLongRealCampo(), b->lngLongRealCampo()) << nombre << " " << a->strNombreCampo();
        }
    }
    // The print module tells a rectification by a blank taxable base at 134-146.
    auto base = Formato(modimp, "2")->colCampos().Item("BASE_IMPONIBLE").Como<tramas::ClsCampo>();
    // The two checks fix the window used below: 13 characters from 134 end at 134 + 13 - 1 = 146.
    EXPECT_EQ(base->lngPosicionInicial(1), 134);
    EXPECT_EQ(base->lngLongRealCampo(), 13);
    for (auto& v : Formato(modimp, "9")->colCampos()) {
        auto c = v.Como<tramas::ClsCampo>();
        // Both ends are inclusive. A field touches the window when it ends at 134 or later and
        // starts at 146 or earlier; one that ends at 133 or starts at 147 stays out. Those that
        // touch it must be plain text with no object.
        const long desde = c->lngPosicionInicial(1), hasta = desde + c->lngLongRealCampo() - 1;
        if (hasta >= 134 && desde <= 146) {
            EXPECT_EQ(c->strTipoCampo(), "TXT") << c->strNombreCampo();
            EXPECT_TRUE(c->strObjeto().empty()) << c->strNombreCampo();
        }
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST(DatosFormatosFichero, TheMainProgramsFieldsCarryTheCountersOfItsDefinitions)
{
    Grabador().Limpiar();
    deposito::clsInterfazAlmacDAO36 bdl;
    ASSERT_TRUE(bdl.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true));
    moldes::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(bdl));
    tramas::clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(std::string(KV_APP_DIR) + "/_PRN/F_ENT.TXT"));
    for (const char* nombre : kRegistros) {
        int conContador = 0;
        for (auto& v : Formato(motor, nombre)->colCampos()) {
            auto campo = v.Como<tramas::ClsCampo>();
            // The generator writes counter 0 for a field with no main-program property, so there
            // is nothing to look up for it.
            if (!campo || campo->lngContador() == 0)
                continue;
            ++conContador;
            // The two counters travel by different routes, one through the database and the other
            // through the generated text file, so definitions that changed on one route only show
            // up here.
            EXPECT_EQ(gestor.lngContador(campo->strObjeto(), campo->strPropiedad()), campo->lngContador())
                << nombre << " " << campo->strNombreCampo();
        }
        // Without this, a record whose fields had all lost their counters would pass, since the
        // loop would skip every one of them.
        EXPECT_GT(conContador, 0) << nombre;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

TEST(DatosFormatosFichero, ThePrintModulesFieldsNameItsOwnDefinitions)
{
    Grabador().Limpiar();
    const std::string prn = std::string(KV_APP_DIR) + "/MODIMP/_PRN/";
    ajustes::clsInterfazAlmac almacen;
    // The definitions come from the print module's two text files, not from a database; both paths
    // must be set before the object manager loads from this store.
    almacen.strFicheroObjetos(prn + "OBJ_OBJ.TXT");
    almacen.strFicheroPropiedades(prn + "OBJ_PRO.TXT");
    moldes::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(almacen));
    tramas::clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(prn + "F_ENT.TXT"));
    for (const char* nombre : kRegistros) {
        int conObjeto = 0;
        for (auto& v : Formato(motor, nombre)->colCampos()) {
            auto campo = v.Como<tramas::ClsCampo>();
            // Outside record "A" the generator numbers the print module's fields by their row in
            // the whole table, starting at 1, so zero is wrong even for a filler with no object.
            EXPECT_GT(campo->lngContador(), 0) << nombre << " " << campo->strNombreCampo();
            if (campo->strObjeto().empty())
                continue;
            ++conObjeto;
            Coleccion lista;
            // The list is made anew for each field, so properties listed for an earlier object
            // cannot satisfy the search.
            gestor.ObtenerListaPropiedades(campo->strObjeto(), lista);
            bool esta = false;
            for (auto& p : lista)
                esta = esta || p.CStr() == campo->strPropiedad();
            EXPECT_TRUE(esta) << nombre << " " << campo->strObjeto() << "." << campo->strPropiedad();
        }
        EXPECT_GT(conObjeto, 0) << nombre;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
