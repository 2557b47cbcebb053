// Labels: one per diskette, within one print document, with the person's data, the short
// address, the record total, the stamp and the diskette's number out of the number of diskettes.
#include "Dobles.h"

#include "plataforma/pruebas/Oraculo.h"

#include <regex>

using namespace prueba;
using plataforma::Coleccion;

namespace
{

class Etiquetas : public ConServicios
{
  protected:
    // Fills one person's label data. The pair names the two count fields, which differ between
    // presenter and declarant; they receive 5 and 2, and the label is expected to show 5 + 2 + 1 =
    // 8.
    void Persona(Coleccion& destino, const std::string& objeto, const std::string& nif,
                 const std::string& nombre, const std::pair<const char*, const char*> contadores)
    {
        auto& v = Instancia(destino, objeto);
        const auto asignar = [&](const char* campo, const plataforma::Variant& valor) {
            // ASSERT leaves just this lambda, so the remaining fields are still assigned and each
            // failing one is reported by name.
            ASSERT_TRUE(objetos->AsignarValor(objeto, campo, valor, v)) << campo;
        };
        asignar(objeto == "PRESENTADOR" ? "NIF_PRESENTADOR" : "NIF_DECLARANTE", nif);
        asignar(objeto == "PRESENTADOR" ? "NOMBRE_PRESENTADOR" : "NOMBRE_DECLARANTE", nombre);
        asignar("EJERCICIO", int32_t{2004});
        asignar("SIGLAS", std::string("CL"));
        // Thirty letters, too long for the short address: with CL and number 12 the label has room
        // for the first 19.
        asignar("VIA", std::string("ABCDEFGHIJKLMNOPQRSTUVWXYZ1234"));
        asignar("NUM", int32_t{12});
        asignar(contadores.first, int32_t{5});
        asignar(contadores.second, int32_t{2});
    }
    // Reads the page count from the output of pdfinfo. It gives -1 when there is no such line, for
    // instance because no PDF was written, so a failure cannot be taken for an empty document.
    int Paginas()
    {
        const auto r = pruebas::Ejecutar("pdfinfo", {pdf});
        std::smatch m;
        return std::regex_search(r.salida, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
    }
};

} // namespace

TEST_F(Etiquetas, TwoDiskettesPrintTwoPresenterLabelsNumberedOutOfTwo)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    presentador->registros = {"0B12345678"};
    Persona(presentador->valores, "PRESENTADOR", "B12345678", "ASESORÍA ZUBIA S.L.",
            {"TOT_RELACIONES", "TOT_DECLARANTES"});
    presentacion.strSelloElectronico = "KTB 4F2A9C1B7";
    presentacion.TotalDiscos(2);
    EXPECT_TRUE(presentacion.booImprimirEtiquetas(true, impresora));
    EXPECT_EQ(Paginas(), 2);
    const std::string texto = pruebas::TextoDePdf(pdf);
    // The extracted text has a form feed between pages, so the first page is what comes before it
    // and the second starts at it.
    const auto hoja1 = texto.substr(0, texto.find('\f'));
    const auto hoja2 = texto.substr(texto.find('\f'));
    EXPECT_NE(hoja1.find("1/2"), std::string::npos);
    EXPECT_NE(hoja2.find("2/2"), std::string::npos);
    for (const std::string& hoja : {hoja1, hoja2}) {
        EXPECT_NE(hoja.find("B12345678"), std::string::npos);
        EXPECT_NE(hoja.find("ASESORÍA ZUBIA S.L."), std::string::npos);
        EXPECT_NE(hoja.find("CL ABCDEFGHIJKLMNOPQRS 12"), std::string::npos); // cut to 25 characters
        EXPECT_NE(hoja.find("KTB 4F2A9C1B7"), std::string::npos);
        EXPECT_NE(hoja.find("2004"), std::string::npos);
        // The spaces around the 8 are needed, since the NIF on the same label also contains that
        // digit.
        EXPECT_TRUE(std::regex_search(hoja, std::regex(R"(\s8\s)"))) << hoja; // 5 + 2 + 1 records
    }
}

TEST_F(Etiquetas, WithoutPresenterTheFirstDeclarantsLabelIsPrinted)
{
    KV_REQUIERE_ORACULO(pruebas::HayPrograma("pdftotext"), "pdftotext");
    auto d = Declaracion({"1A1111111HD"});
    // The declarant's counts are other fields than the presenter's, and the values go into the
    // declaration's own collection, which is where the label must take them from.
    Persona(d->declarante.valores, "DECLARANTE", "11111111H", "IBARRA ÑÚÑEZ, MARÍA",
            {"NUM_OPER_INTRA", "NUM_OPER_INTRA_REC"});
    presentacion.TotalDiscos(1);
    EXPECT_TRUE(presentacion.booImprimirEtiquetas(false, impresora));
    EXPECT_EQ(Paginas(), 1);
    const std::string texto = pruebas::TextoDePdf(pdf);
    EXPECT_NE(texto.find("IBARRA ÑÚÑEZ, MARÍA"), std::string::npos);
    EXPECT_NE(texto.find("1/1"), std::string::npos);
}

TEST_F(Etiquetas, NoDiskettesPrintNoLabelAndFail)
{
    presentador->registros = {"0B12345678"};
    // The presenter is complete here, so the diskette count, which this test does not set, is what
    // makes the printing fail.
    Persona(presentador->valores, "PRESENTADOR", "B12345678", "ZUBIA", {"TOT_RELACIONES", "TOT_DECLARANTES"});
    EXPECT_FALSE(presentacion.booImprimirEtiquetas(true, impresora));
    EXPECT_FALSE(std::filesystem::exists(pdf));
}
