// The presentation data file from one end to the other: the main program's model writes it for
// a fixture presentation and the print module, started as a process with a parameter file,
// reads and validates it and hands every declaration, with the values stored, to its outputs.
#include "EntornoModelo.h"

#include "main/clsModelo917.h"
#include "print_module/pruebas/Ayuda.h"

#include <algorithm>

namespace prueba
{

using principal::clsModelo917;

namespace
{

bool Tiene(const std::vector<std::string>& v, const std::string& linea)
{
    return std::find(v.begin(), v.end(), linea) != v.end();
}

} // namespace

class FicheroHastaElModulo : public EntornoModelo
{
  protected:
    // A presenter with a representative, a natural person and a company, operations with
    // accented names, a rectification that keeps its counterpart (to a negative base) and one
    // that changes it.
    void Cargar()
    {
        Coleccion d2;
        ASSERT_NO_FATAL_FAILURE(GuardarPresentacionEjemplo(d2));
        ASSERT_TRUE(GuardarRectificacion(d2, Rectificacion("IT", "12345678901", "A", 2004, "1T", "Rossi SpA",
                                                           "100", "Rossi SpA", "-200")));
        ASSERT_TRUE(GuardarRectificacion(d2, Rectificacion("FR", "12345678901", "E", 2004, "1T", "Çà Société",
                                                           "10", "Çà Société Nouvelle", "12.34")));
    }

    // The two declarations chosen on the selection screen, written as a printed presentation.
    bool Escribir(const std::string& ruta)
    {
        Coleccion seleccion, errores;
        seleccion.Add(Variant(Fila("12345678Z", "2004", "2T")));
        seleccion.Add(Variant(Fila("B12345674", "2004", "2T")));
        clsModelo917 m;
        PresentacionDoble pm;
        return Presentar(m, seleccion, pm, ruta, errores);
    }

    Instalacion ins;
};

TEST_F(FicheroHastaElModulo, ThePrintModuleReadsTheMainProgramsFileWithoutFaults)
{
    Cargar();
    const std::string datos = ins.Ruta("datos.txt");
    ASSERT_TRUE(Escribir(datos)) << ::testing::PrintToString(Avisos());
    ASSERT_TRUE(plataforma::Grabador().Avisos().empty()) << ::testing::PrintToString(Avisos());

    const ResultadoModulo r = EjecutarModulo(ins, {ins.Parametros({{"FICHERODATOS", datos}})});
    ASSERT_TRUE(r.termino);
    EXPECT_EQ(r.estado, 0) << r.error;
    const auto errores = LeerErrores(ins.Ruta("errores.txt"));
    for (const Entrada& e : errores)
        EXPECT_NE(e.tipo, "GRV") << e.codigo << " " << e.descripcion << " " << e.referencia;
    ASSERT_FALSE(errores.empty());
    EXPECT_EQ(errores.front().codigo, "094");
    EXPECT_EQ(errores.back().codigo, "098");

    auto d = LeerDiario(ins);
    EXPECT_EQ(d["SALIDA"], std::vector<std::string>{"DISCO"});
    EXPECT_EQ(d["ORIGEN"], std::vector<std::string>{"1"});
    EXPECT_EQ(d["DECLARACION"], (std::vector<std::string>{"1|1", "2|2"}));

    // The presenter's two records in one instance, as the main program stored them.
    const auto& presentador = d["PRESENTADOR"];
    for (const char* v : {"MODELO|917", "EJERCICIO|2004", "NIF_PRESENTADOR|A58818501",
                          "NOMBRE_PRESENTADOR|ASESORIA GUEÑES S.A.", "PERIODO|2T", "TELF_RELACION|944000000",
                          "TOT_DECLARANTES|2", "TOT_RELACIONES|6", "MODELO_ADIC|917", "EJERCICIO_ADIC|2004",
                          "NIF_PRESENTADOR_ADIC|A58818501", "NIF_REPRESENTANTE|12345678Z",
                          "CARGO_ADIC|APODERADO", "COD_POSTAL_ADIC|20001"})
        EXPECT_TRUE(Tiene(presentador, v)) << v << "\n" << ::testing::PrintToString(presentador);

    // Each declarant's values, the totals in currency units once the declaration is checked.
    const auto& declarante = d["DECLARANTE"];
    for (const char* v :
         {"NIF_DECLARANTE|12345678Z", "NOMBRE_DECLARANTE|GARCIA PEREZ, JOSE", "NUM_OPER_INTRA|2",
          "IMPORTE_OPER_INTRA|1500,75", "NUM_OPER_INTRA_REC|0", "NIF_DECLARANTE_ADIC|12345678Z",
          "PERIODO_ADIC|2T", "EJERCICIO_ADIC|2004", "FIRMA_LOCALIDAD_ADIC|BILBAO", "REFERENCIA|1",
          "NIF_DECLARANTE|B12345674", "NOMBRE_DECLARANTE|CONSTRUCCIONES ÑANDU S.L.", "NUM_OPER_INTRA|1",
          "IMPORTE_OPER_INTRA|99,99", "NUM_OPER_INTRA_REC|3", "IMPORTE_RECTIFICACIONES|-187,66",
          "REFERENCIA|2"})
        EXPECT_TRUE(Tiene(declarante, v)) << v << "\n" << ::testing::PrintToString(declarante);

    // The diskette lines: each declaration's "1" and its operators, rectifications as "2".
    const auto& registros = d["REGISTRO"];
    ASSERT_EQ(registros.size(), 8u) << ::testing::PrintToString(registros);
    std::string tipos;
    for (const std::string& l : registros) {
        tipos += l.substr(0, 1);
        EXPECT_EQ(plataforma::Len(l), 250) << l;
    }
    EXPECT_EQ(tipos, "12212222");
    EXPECT_EQ(plataforma::Mid(registros[0], 150, 1), "D"); // the support the outputs set
    EXPECT_NE(registros[1].find("MULLER GMBH"), std::string::npos);
    EXPECT_EQ(plataforma::Mid(registros[1], 134, 13), "0000000100050");
    EXPECT_NE(registros[2].find("SOCIETE D ETUDES"), std::string::npos);
    EXPECT_NE(registros[4].find("WIEN KARNTEN KG"), std::string::npos);
    // The rectifications: a blank taxable base, one record for Rossi, two for the new name.
    std::string rectificaciones;
    for (size_t i = 5; i < registros.size(); ++i) {
        EXPECT_EQ(plataforma::Trim(plataforma::Mid(registros[i], 134, 13)), "") << registros[i];
        rectificaciones += plataforma::Trim(plataforma::Mid(registros[i], 35, 40)) + "|";
        if (registros[i].find("ROSSI SPA") != std::string::npos) {
            EXPECT_EQ(plataforma::Mid(registros[i], 82, 14), "-0000000020000"); // rectified, with its sign
            EXPECT_EQ(plataforma::Mid(registros[i], 96, 14), "+0000000010000"); // declared before
            EXPECT_EQ(plataforma::Mid(registros[i], 76, 6), "20041T");
        }
    }
    for (const char* nombre : {"ROSSI SPA|", "CA SOCIETE|", "CA SOCIETE NOUVELLE|"})
        EXPECT_NE(rectificaciones.find(nombre), std::string::npos) << rectificaciones;
}

} // namespace prueba
