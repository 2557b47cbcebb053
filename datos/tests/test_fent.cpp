// The data-file formats of _PRN/F_ENT.TXT against the object definitions: every record loads
// with its fixed length, and every field that names an object property carries the counter that
// the definitions give that property, so a field map fills exactly the fields it should.
#include "dll/gestor_de_ficheros/ClsCampo.h"
#include "dll/gestor_de_ficheros/ClsFormato.h"
#include "dll/gestor_de_ficheros/clsProcesadorFicheros.h"
#include "dll/gestor_objetos/clsgestorObjetos.h"
#include "dll/storage/clsInterfazAlmacDAO36.h"
#include "plataforma/Mensajes.h"

#include <gtest/gtest.h>

using plataforma::Coleccion;
using plataforma::Grabador;

namespace
{

TEST(DatosFormatosFichero, EveryRecordHasItsLengthAndTheCountersOfTheDefinitions)
{
    Grabador().Limpiar();
    deposito::clsInterfazAlmacDAO36 bdl;
    ASSERT_TRUE(bdl.booConectar(std::string(KV_APP_DIR) + "/TR917_BDL.mdb", false, true));
    moldes::clsgestorObjetos gestor;
    ASSERT_TRUE(gestor.booCargarGestorObjetos(bdl));
    tramas::clsProcesadorFicheros motor;
    ASSERT_TRUE(motor.booFormatos_Cargar(std::string(KV_APP_DIR) + "/_PRN/F_ENT.TXT"));

    for (const char* nombre : {"0", "6", "1", "8", "2", "9"}) {
        auto formato = motor.colFormatos().Item(nombre).Como<tramas::ClsFormato>();
        ASSERT_TRUE(formato) << nombre;
        EXPECT_EQ(formato->lnglongitud(), 300) << nombre;
        int conContador = 0;
        for (auto& v : formato->colCampos()) {
            auto campo = v.Como<tramas::ClsCampo>();
            if (!campo || campo->lngContador() == 0)
                continue;
            ++conContador;
            EXPECT_EQ(gestor.lngContador(campo->strObjeto(), campo->strPropiedad()), campo->lngContador())
                << nombre << " " << campo->strNombreCampo();
        }
        EXPECT_GT(conContador, 0) << nombre;
    }
    EXPECT_TRUE(Grabador().Avisos().empty());
}

} // namespace
