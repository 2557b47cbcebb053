// The viewer over a diskette presentation file in the print module's record formats, read
// with the formats and the viewer database the build lays into the application folder:
// every amount field is written in the Spanish form, in the field grid and on the listing.
#include "dll/lupa/ComposicionRegistro.h"
#include "dll/lupa/clsVisor.h"
#include "plataforma/pruebas/Avisos.h"
#include "print_module/pruebas/Ayuda.h"

#include <gtest/gtest.h>

#include <map>

namespace
{

// The position (1-based) of a field in a record type's definitions, by its name.
long Posicion(const plataforma::Coleccion& definiciones, const std::string& campo)
{
    for (long i = 1; i <= definiciones.Count(); ++i) {
        auto d = definiciones.Item(i).Como<plataforma::Coleccion>();
        for (long k = 1; k <= d->Count(); ++k)
            if (d->Item(k).CStr() == campo)
                return i;
    }
    return 0;
}

} // namespace

TEST(VisorFichero, AmountsOfEveryRecordShowInTheSpanishForm)
{
    prueba::Registros r;
    const std::vector<std::string> lineas = prueba::PresentacionCorrecta(r);
    plataforma::Grabador().Limpiar();
    lupa::clsVisor visor;
    visor.strIdioma("C");
    visor.strFormatoDesconocido("9");
    visor.strBDL(std::string(KV_APP_DIR) + "/Visor.MDB");
    visor.strFicFormatoEntrada(std::string(KV_APP_DIR) + "/MODIMP/_PRN/F_ENT.TXT");
    visor.strMascaraFicDisquete("*.*");
    visor.strMascaraFicInternet("*.917");
    ASSERT_TRUE(visor.booInicializar()) << pruebas::Avisos();
    // Line, field, value as the viewer writes it.
    struct Caso {
        size_t linea;
        const char* campo;
        const char* escrito;
    };
    for (const Caso& c :
         {Caso{2, "IMPORTE_OPER_INTRA", "1.500,75"}, Caso{4, "BASE_IMPONIBLE", "1.000,50"},
          Caso{5, "BASE_IMPONIBLE", "500,25"}, Caso{6, "IMPORTE_RECTIFICACIONES", "200,00"},
          Caso{8, "RECT_BASE_IMPONIBLE", "200,00"}, Caso{8, "RECT_BASE_IMPONIBLE_DECL", "100,00"}}) {
        SCOPED_TRACE(std::string(c.campo) + " of line " + std::to_string(c.linea));
        const std::string tipo = visor.strObtenerFormato(lineas[c.linea]);
        ASSERT_FALSE(tipo.empty());
        plataforma::Coleccion definiciones, valores;
        visor.GesFicheros().ObtenerDatosFormato(tipo, definiciones);
        ASSERT_TRUE(visor.GesFicheros().booFTO_CamposValoresCOL(lineas[c.linea], valores, tipo));
        const long pos = Posicion(definiciones, c.campo);
        ASSERT_GT(pos, 0);
        long total = 0;
        const auto filas = lupa::ComposicionRegistro::Filas(valores, definiciones, total);
        ASSERT_GE(filas.size(), static_cast<size_t>(pos));
        EXPECT_EQ(plataforma::Trim(filas[pos - 1].strValorEscrito), c.escrito);
        EXPECT_NE(lupa::ComposicionRegistro::strComponerRegistro(valores, definiciones).find(c.escrito),
                  std::string::npos);
    }
    EXPECT_TRUE(plataforma::Grabador().Avisos().empty()) << pruebas::Avisos();
}
