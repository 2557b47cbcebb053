// Custom record formats kept in an INI file: writing, reading back and editing the file,
// the caps on what a damaged file may ask for, recognising and building records, and the
// copy of fixed formats into custom ones.
#include "Ayuda.h"

#include "plataforma/pruebas/Oraculo.h"
#include "plataforma/pruebas/TiempoCpu.h"

#include "dll/tramas/clsFPFichero.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include <cstdio>
#include <memory>

using namespace prueba;
using plataforma::Coleccion;
using plataforma::Grabador;
using plataforma::NuevaColeccion;
using tramas::clsFPCampo;
using tramas::clsFPFichero;
using tramas::clsFPFormato;

namespace
{
// The defaults suit a plain field: no key, no default value, and counter 0, which gives no K_
// entry when a record is split by counter. For a key field defecto is the value that identifies
// the record. Every field is made importable.
std::shared_ptr<clsFPCampo> NuevoCampo(const std::string& nombre, const std::string& tipo, long inicio,
                                       long longitud, bool clave = false, const std::string& defecto = "",
                                       long contador = 0)
{
    auto c = std::make_shared<clsFPCampo>();
    c->strNombre(nombre);
    c->strTipo(tipo);
    c->lngPosicionInicial(inicio);
    c->lnglongitud(longitud);
    c->booClave(clave);
    c->strValorDefecto(defecto);
    c->lngContador(contador);
    c->booImportable(true);
    return c;
}

// Builds a format that shares its fields with the caller and keeps each under its name, the way
// the tests look them up. GenerarDatosCalculados must come after the fields are in, as the length
// follows from where they end.
std::shared_ptr<clsFPFormato> NuevoFormato(const std::string& nombre,
                                           std::initializer_list<std::shared_ptr<clsFPCampo>> campos)
{
    auto f = std::make_shared<clsFPFormato>();
    f->strNombre(nombre);
    for (const auto& c : campos)
        f->colCampos()->Add(c, c->strNombre());
    f->GenerarDatosCalculados();
    return f;
}

// Reads one key with Python's INI parser, an independent reader of the file we wrote.
std::string LeerConPython(const std::string& fichero, const std::string& seccion, const std::string& clave)
{
    // optionxform is replaced because configparser would put the keys in small letters. Reading as
    // cp1252 checks the encoding of the file, and UTF-8 bytes go straight to stdout so the
    // console's encoding plays no part.
    std::string salida = pruebas::Python({"-c",
                                          "import configparser,sys; c=configparser.ConfigParser(); "
                                          "c.optionxform=str; c.read(sys.argv[1], encoding='cp1252'); "
                                          "sys.stdout.buffer.write(c[sys.argv[2]][sys.argv[3]].encode('utf-8'))",
                                          fichero, seccion, clave})
                             .salida;
    while (!salida.empty() && (salida.back() == '\n' || salida.back() == '\r'))
        salida.pop_back();
    return salida;
}

class TramasPersonalizados : public ConCarpeta
{
  protected:
    // CABECERA has TIPO at 1 and NOMBRE at 2 to 21; DETALLE has TIPO at 1, IMPORTE at 2 to 10 and
    // PAIS at 11 and 12. TIPO 1 or 2 tells them apart, and DETALLE also asks for FR in PAIS. Each
    // call builds new objects, which a test is free to change.
    clsFPFichero Ejemplo()
    {
        clsFPFichero f;
        f.strDescripcionCAS("Formatos de importación");
        f.strDescripcionEUS("Inportazio formatuak");
        f.colFormatos()->Add(NuevoFormato("CABECERA", {NuevoCampo("TIPO", "NUM", 1, 1, true, "1", 0),
                                                       NuevoCampo("NOMBRE", "TXT", 2, 20, false, "", 5)}),
                             "CABECERA");
        f.colFormatos()->Add(NuevoFormato("DETALLE", {NuevoCampo("TIPO", "NUM", 1, 1, true, "2"),
                                                      NuevoCampo("IMPORTE", "NUM", 2, 9, false, "", 12),
                                                      NuevoCampo("PAIS", "TXT", 11, 2, true, "fr")}),
                             "DETALLE");
        return f;
    }
};
} // namespace

TEST_F(TramasPersonalizados, TheFileIsWrittenReadBackAndEdited)
{
    const std::string ini = Ruta("FORMATOS.INI");
    clsFPFichero original = Ejemplo();
    original.colFormatos()
        ->Item(1L)
        .Como<clsFPFormato>()
        ->colCampos()
        ->Item(2L)
        .Como<clsFPCampo>()
        ->strDescripcionCAS("Razón social ÑÇ");
    ASSERT_TRUE(original.booGuardar(ini)) << Avisos();
    // Saving doesn't tie the object to the file; loading does. That is why booGuardarCampo is
    // refused on this object further down.
    EXPECT_EQ(original.strFichero(), "");

    // Section numbers count from 1 and have at least two digits, and fields are numbered within
    // their format. LMAX was not set and is written as -1.
    EXPECT_EQ(LeerConPython(ini, "General", "NUM_FORMATOS"), "2");
    EXPECT_EQ(LeerConPython(ini, "Formato02", "NOMBRE"), "DETALLE");
    EXPECT_EQ(LeerConPython(ini, "Formato02_Campo02", "LONGITUD"), "9");
    EXPECT_EQ(LeerConPython(ini, "Formato01_Campo02", "DES_CAS"), "Razón social ÑÇ");
    EXPECT_EQ(LeerConPython(ini, "Formato01_Campo01", "LMAX"), "-1");
    EXPECT_EQ(LeerConPython(ini, "Formato02_Campo03", "CLAVE"), "S");

    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini)) << Avisos();
    EXPECT_EQ(leido.strFichero(), ini);
    EXPECT_EQ(leido.strDescripcionCAS(), "Formatos de importación");
    ASSERT_EQ(leido.colFormatos()->Count(), 2);
    const auto detalle = leido.colFormatos()->Item(std::string_view("DETALLE")).Como<clsFPFormato>();
    EXPECT_EQ(detalle->lnglongitud(), 12);
    EXPECT_EQ(detalle->strClaveFormatoINI(), "Formato02");
    const auto pais = detalle->colCampos()->Item(std::string_view("PAIS")).Como<clsFPCampo>();
    // The default "fr" comes back in capitals, the form in which text keys are compared.
    EXPECT_EQ(pais->strValorDefecto(), "FR");
    EXPECT_EQ(pais->lngNumero(), 3);
    EXPECT_EQ(pais->lngLongitudMaxima(), -1);

    // An edited field is written to the file it was loaded from, in its own section.
    auto nuevo = NuevoCampo("IMPORTE", "NUM", 2, 11, false, "", 12);
    ASSERT_TRUE(leido.booModificarCampo("DETALLE", nuevo)) << Avisos();
    // IMPORTE now ends at 2 + 11 - 1 = 12, the same place as PAIS, so the length stays 12.
    EXPECT_EQ(detalle->lnglongitud(), 12);
    EXPECT_EQ(LeerConPython(ini, "Formato02_Campo02", "LONGITUD"), "11");
    clsFPFichero otra;
    ASSERT_TRUE(otra.booCargar(ini));
    EXPECT_EQ(otra.colFormatos()
                  ->Item(2L)
                  .Como<clsFPFormato>()
                  ->colCampos()
                  ->Item(2L)
                  .Como<clsFPCampo>()
                  ->lnglongitud(),
              11);

    EXPECT_FALSE(original.booGuardarCampo("DETALLE", "IMPORTE"));
    EXPECT_TRUE(HayAviso("No se puede guardar un campo sin haber cargado antes el fichero."));
    std::shared_ptr<clsFPCampo> ninguno;
    EXPECT_FALSE(leido.booModificarCampo("DETALLE", ninguno));
    EXPECT_TRUE(HayAviso("", "Modificar Campo"));
    auto fantasma = NuevoCampo("NADA", "TXT", 1, 1);
    EXPECT_FALSE(leido.booModificarCampo("DETALLE", fantasma));
    EXPECT_TRUE(HayAviso("No se pudo encontrar el campo 'NADA' del formato 'DETALLE'."));
}

TEST_F(TramasPersonalizados, SavingFewerFormatsRenumbersAndLeavesOldSections)
{
    const std::string ini = Ruta("F.INI");
    clsFPFichero f = Ejemplo();
    ASSERT_TRUE(f.booGuardar(ini));
    // DETALLE moves up to first place. The second save writes it as Formato01 and leaves the old
    // Formato02 in the file, so NUM_FORMATOS is what keeps a load from reading DETALLE twice.
    f.colFormatos()->Remove(1L);
    ASSERT_TRUE(f.booGuardar(ini));
    EXPECT_EQ(LeerConPython(ini, "General", "NUM_FORMATOS"), "1");
    EXPECT_EQ(LeerConPython(ini, "Formato01", "NOMBRE"), "DETALLE");
    EXPECT_EQ(LeerConPython(ini, "Formato02", "NOMBRE"), "DETALLE");
    clsFPFichero g;
    ASSERT_TRUE(g.booCargar(ini));
    EXPECT_EQ(g.colFormatos()->Count(), 1);
}

TEST_F(TramasPersonalizados, KeysAreReadWithTheirDefaultsAndConversions)
{
    const std::string ini = Ruta("L.INI");
    // The file leaves keys out and fills others with odd values. NUM_FORMATOS stops the load
    // before Formato03, and NUM_CAMPOS=0 is accepted as a format without fields.
    Escribir(
        ini,
        "[General]\r\nNUM_FORMATOS=2\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=2\r\n"
        "[Formato01_Campo01]\r\nNOMBRE=N\r\nTIPO=NUM\r\nVDEF= 007\r\nCONTADOR=12abc\r\nOBLIGATORIO=s\r\n"
        "P_INICIAL=1\r\nLONGITUD=3\r\n"
        "[Formato01_Campo02]\r\nNOMBRE=T\r\nVDEF=  ab c \r\nCONTADOR=xyz\r\nP_INICIAL=8\r\nLONGITUD=3\r\n"
        "[Formato02]\r\nNOMBRE=B\r\nNUM_CAMPOS=0\r\n[Formato03]\r\nNOMBRE=C\r\n");
    clsFPFichero f;
    ASSERT_TRUE(f.booCargar(ini)) << Avisos();
    ASSERT_EQ(f.colFormatos()->Count(), 2);
    const auto a = f.colFormatos()->Item(1L).Como<clsFPFormato>();
    EXPECT_EQ(a->strDescripcionEUS(), "@");
    const auto n = a->colCampos()->Item(1L).Como<clsFPCampo>();
    // A numeric default loses its blanks and zeros. A counter is read up to the first character
    // that isn't a digit, so 12abc gives 12 and xyz gives 0. The small s of OBLIGATORIO doesn't
    // count as a yes, which is written as a capital S.
    EXPECT_EQ(n->strValorDefecto(), "7");
    EXPECT_EQ(n->lngContador(), 12);
    EXPECT_FALSE(n->booObligatorio());
    // A missing LMAX reads as 0, unlike the -1 written for a built field that didn't set it, while
    // missing import and edit flags read as yes.
    EXPECT_EQ(n->lngLongitudMaxima(), 0);
    EXPECT_TRUE(n->booImportable());
    EXPECT_TRUE(n->booModificable());
    const auto t = a->colCampos()->Item(2L).Como<clsFPCampo>();
    EXPECT_EQ(t->strTipo(), "TXT");
    EXPECT_EQ(t->strValorDefecto(), "AB C");
    EXPECT_EQ(t->lngContador(), 0);
    // Field 2 ends at 8 + 3 - 1 = 10; positions 4 to 7, which no field covers, count towards the
    // length too.
    EXPECT_EQ(a->lnglongitud(), 10);
}

TEST_F(TramasPersonalizados, DamagedFilesAreRefusedWithTheirErrorAndLengthsAreCapped)
{
    const std::string cabecera = "[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=1\r\n";
    // Each file breaks one thing. Length and end are capped apart: 32000 with 1000 has a fair
    // length but ends at 32999. With 2147483647 a sum of start and length would overflow a signed
    // 32-bit integer, and NUM_CAMPOS=1000000000 must be refused before time is spent on looking
    // for the fields. The last file is cut in the middle of a key.
    const struct {
        std::string contenido;
        const char* mensaje;
    } casos[] = {
        {cabecera + "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=1\r\nLONGITUD=99999\r\n",
         "supera el máximo de 32767"},
        {cabecera + "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=1\r\nLONGITUD=2147483647\r\n",
         "supera el máximo"},
        {cabecera + "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=32000\r\nLONGITUD=1000\r\n",
         "termina después de la posición 32767"},
        {cabecera + "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=1\r\nLONGITUD=1\r\nLMAX=40000\r\n", "LMAX"},
        {cabecera + "[Formato01_Campo01]\r\nNOMBRE=X\r\nP_INICIAL=uno\r\nLONGITUD=1\r\n", ""},
        {"[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=1000000000\r\n", "NUM_CAMPOS"},
        {"[General]\r\nNUM_FORMATOS=99999999\r\n", "NUM_FORMATOS"},
        {"[General]\r\nNUM_FORMATOS=dos\r\n", ""},
        {"[General]\r\nNUM_FORM", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.contenido);
        Grabador().Limpiar();
        const std::string ini = Ruta("MAL.INI");
        Escribir(ini, c.contenido);
        clsFPFichero f;
        EXPECT_FALSE(f.booCargar(ini));
        EXPECT_EQ(f.colFormatos()->Count(), 0);
        EXPECT_EQ(f.strFichero(), "");
        EXPECT_TRUE(HayAviso(c.mensaje)) << Avisos();
    }
    clsFPFichero f;
    EXPECT_FALSE(f.booCargar(Ruta("NOESTA.INI")));
    EXPECT_TRUE(HayAviso("", "Cargar Formato"));
}

TEST_F(TramasPersonalizados, RecordsAreRecognisedByTheirKeysAndSplitByNameOrCounter)
{
    clsFPFichero f = Ejemplo();
    Coleccion valores, errores;
    std::string formato;
    // Recognition starts from an empty name and returns the one found: 2 in TIPO and fr in PAIS
    // match DETALLE's defaults, whatever the case of the letters.
    ASSERT_TRUE(f.booRecuperarValoresRegistro("2000001234fr", valores, formato, true, true, &errores, false));
    EXPECT_EQ(formato, "DETALLE");
    EXPECT_EQ(valores.Item(std::string_view("IMPORTE")).CStr(), "000001234");
    formato.clear();
    // Split by counter, NOMBRE goes under K_5 and TIPO, with counter 0, gives nothing. NOMBRE has
    // room for 20 characters, but the record's five come back unpadded.
    ASSERT_TRUE(f.booFTO_MAC("1Ñandú", valores, formato, false, false, nullptr));
    EXPECT_EQ(formato, "CABECERA");
    EXPECT_EQ(valores.Count(), 1);
    EXPECT_EQ(valores.Item(std::string_view("K_5")).CStr(), "Ñandú");
    formato.clear();
    EXPECT_FALSE(f.booRecuperarValoresRegistro("3xyz", valores, formato, true, true, &errores, false));
    EXPECT_EQ(errores.Item(errores.Count()).CStr(),
              "El registro no pertenece a ninguno de los formatos posibles");

    const auto detalle = f.colFormatos()->Item(2L).Como<clsFPFormato>();
    // Letters in IMPORTE do no harm, because recognition goes by the key fields. Keys are read at
    // their exact place: "02" puts a 0 in TIPO, and a leading blank shifts everything by one. A
    // record too short to reach PAIS lacks that key.
    const struct {
        const char* registro;
        bool reconocido;
    } claves[] = {{"2xxxxxxxxxFR", true}, {"02xxxxxxxxfr", false}, {" 2        fr ", false}, {"2", false}};
    for (const auto& c : claves)
        EXPECT_EQ(detalle->booIdentificarRegistro(c.registro), c.reconocido) << c.registro;
}

TEST_F(TramasPersonalizados, ValidationNamesMandatoryAndNonNumericFields)
{
    clsFPFichero f = Ejemplo();
    const auto detalle = f.colFormatos()->Item(2L).Como<clsFPFormato>();
    detalle->colCampos()->Item(2L).Como<clsFPCampo>()->booObligatorio(true);
    Coleccion valores, errores;
    std::string formato = "DETALLE";
    EXPECT_FALSE(
        f.booRecuperarValoresRegistro("2000000000FR", valores, formato, true, true, &errores, false));
    ASSERT_EQ(errores.Count(), 1);
    EXPECT_EQ(errores.Item(1L).CStr(), "Campo obligatorio vacío: 'IMPORTE'.");
    errores.Clear();
    EXPECT_FALSE(
        f.booRecuperarValoresRegistro("20A0000000FR", valores, formato, true, true, &errores, false));
    // The last message is taken because 0A0000000 also counts as zero, and so as empty, in a
    // mandatory number.
    EXPECT_EQ(errores.Item(errores.Count()).CStr(),
              "El campo 'IMPORTE' es númerico, pero tiene contenido alfanumérico: '0A0000000'.");
}

TEST_F(TramasPersonalizados, RecordsAreBuiltFromValuesByNameAndRefuseNumbersThatDoNotFit)
{
    clsFPFichero f;
    f.colFormatos()->Add(NuevoFormato("R", {NuevoCampo("N", "NUM", 1, 2), NuevoCampo("T", "TXT", 5, 3)}),
                         "R");
    Coleccion v;
    v.Add(std::string("7"), "N");
    v.Add(std::string("ÑÇÁé"), "T");
    // N is filled to 07, positions 3 and 4 stay blank because no field covers them, and T keeps
    // its first three characters. The format's name is trimmed and compared without case.
    EXPECT_EQ(f.strGenerarRegistro(" r ", v), "07  ÑÇÁ");
    // Text that is too long is cut, but a number is refused, since losing a digit would change its
    // value. A refusal gives an empty record.
    const struct {
        const char* numero;
        const char* mensaje;
    } malos[] = {{"123", "más largo que el campo 'N'"},
                 {"1A", "Intenta asignar un valor no numérico '1A' al campo 'N'."}};
    for (const auto& m : malos) {
        Grabador().Limpiar();
        Coleccion w;
        w.Add(std::string(m.numero), "N");
        EXPECT_EQ(f.strGenerarRegistro("R", w), "");
        EXPECT_TRUE(HayAviso(m.mensaje, "Fichero con Formato Personalizado")) << Avisos();
    }
    EXPECT_EQ(f.strGenerarRegistro("NOESTA", v), "");
    EXPECT_TRUE(HayAviso("", "Generar Registro"));
}

TEST_F(TramasPersonalizados, FixedFormatsAreCopiedUnlessTheyHoldTables)
{
    tramas::clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(Datos("F_PRUEBA.TXT")));
    Grabador().Limpiar();
    clsFPFichero f;
    // The import still gives true although format 1 is skipped for its tables; the notice is what
    // tells.
    EXPECT_TRUE(f.booImportarFormato(p, nullptr));
    EXPECT_TRUE(HayAviso("No se puede importar el formato '1' ya que contiene tablas."));
    EXPECT_TRUE(HayAviso(
        "Campo de tipo no convertible 'CENT+-' , se asume TEXTO.\r\n Formato: 2\r\n Campo: IMPORTE"));
    ASSERT_EQ(f.colFormatos()->Count(), 1);
    const auto dos = f.colFormatos()->Item(1L).Como<clsFPFormato>();
    EXPECT_EQ(dos->lnglongitud(), 18);
    const auto tipo = dos->colCampos()->Item(1L).Como<clsFPCampo>();
    // The field that identifies the fixed format becomes a key whose default is the identifying
    // value, and it is closed to editing.
    EXPECT_TRUE(tipo->booClave());
    EXPECT_FALSE(tipo->booModificable());
    EXPECT_EQ(tipo->strValorDefecto(), "2");

    // The copy recognises what the fixed format builds.
    Coleccion mac;
    mac.Add(std::string("AB"), "K_1");
    // 1.5 is written as 150 hundredths behind a sign, which makes +00000000150. The copy holds the
    // field as text, so sign and zeros come back untouched.
    mac.Add(std::string("1.5"), "K_2");
    const std::string registro = p.strMAC_FTO("2", mac);
    ASSERT_FALSE(registro.empty());
    Coleccion valores;
    std::string formato;
    ASSERT_TRUE(f.booFTO_MAC(registro, valores, formato, false, false, nullptr));
    EXPECT_EQ(formato, "2");
    EXPECT_EQ(valores.Item(std::string_view("K_2")).CStr(), "+00000000150");

    Grabador().Limpiar();
    Coleccion lista;
    // f holds format 2 already, so a second copy is refused and the count stays at 1.
    lista.Add(std::string("2"));
    EXPECT_FALSE(f.booImportarFormato(p, &lista));
    EXPECT_TRUE(HayAviso("", "Importar Formato"));
    EXPECT_EQ(f.colFormatos()->Count(), 1);
}

TEST_F(TramasPersonalizados, FieldsOfACustomFormatDescribeThemselves)
{
    clsFPFichero f = Ejemplo();
    Coleccion datos;
    f.ObtenerDatosFormato("DETALLE", datos);
    ASSERT_EQ(datos.Count(), 3);
    // Row 2 is IMPORTE. The format's name and the field's number stand before the eleven items of
    // ObtenerDatosCampo, so start and end are items 3 and 4, with 2 + 9 - 1 = 10.
    const auto& fila = *datos.Item(2L).Como<Coleccion>();
    ASSERT_EQ(fila.Count(), 13);
    EXPECT_EQ(fila.Item(1L).CStr(), "DETALLE");
    EXPECT_EQ(fila.Item(2L).CLng(), 2);
    EXPECT_EQ(fila.Item(3L).CLng(), 2);
    EXPECT_EQ(fila.Item(4L).CLng(), 10);
    EXPECT_EQ(fila.Item(13L).CStr(), "");
}

TEST_F(TramasPersonalizados, WithoutAListEveryFlatFormatIsCopiedFromTheLastToTheFirst)
{
    const std::string def = Ruta("ABC.TXT");
    EscribirDefinicion(
        def, {"A | 1 | X | TXT | 1 | A | S", "B | 1 | X | TXT | 1 | B | S", "C | 1 | X | NUM | 2 | 7 | S"});
    tramas::clsProcesadorFicheros p;
    ASSERT_TRUE(p.booFormatos_Cargar(def));
    clsFPFichero todos;
    ASSERT_TRUE(todos.booImportarFormato(p, nullptr));
    ASSERT_EQ(todos.colFormatos()->Count(), 3);
    EXPECT_EQ(todos.colFormatos()->Item(1L).Como<clsFPFormato>()->strNombre(), "C");
    EXPECT_EQ(todos.colFormatos()->Item(3L).Como<clsFPFormato>()->strNombre(), "A");
    clsFPFichero algunos;
    Coleccion lista;
    // A list may mix names and positions, counted from 1, and the copies take the order of the
    // list: 3 is C.
    lista.Add(std::string("A"));
    lista.Add(3L);
    ASSERT_TRUE(algunos.booImportarFormato(p, &lista));
    ASSERT_EQ(algunos.colFormatos()->Count(), 2);
    EXPECT_EQ(algunos.colFormatos()->Item(2L).Como<clsFPFormato>()->strNombre(), "C");
    // The copied key of format C is a number: "07" and " 7" are the record kind 7 too.
    const auto c = algunos.colFormatos()->Item(2L).Como<clsFPFormato>();
    EXPECT_TRUE(c->booIdentificarRegistro("07"));
    EXPECT_TRUE(c->booIdentificarRegistro(" 7"));
    EXPECT_FALSE(c->booIdentificarRegistro("70"));
}

namespace
{
// Linear work takes well under a second in an optimised build; a load that parses the file for
// every key takes minutes. Sanitized and debug builds run many times slower.
#if defined(__SANITIZE_ADDRESS__) || !defined(NDEBUG)
constexpr double kSegundosMaximos = 30.0;
#else
constexpr double kSegundosMaximos = 3.0;
#endif

// A file object of `n` formats of three fields each.
clsFPFichero Muchos(long n)
{
    clsFPFichero f;
    for (long i = 1; i <= n; ++i) {
        const std::string nombre = "F" + std::to_string(i);
        f.colFormatos()->Add(NuevoFormato(nombre, {NuevoCampo("TIPO", "NUM", 1, 4, true, std::to_string(i)),
                                                   NuevoCampo("NOMBRE", "TXT", 5, 20, false, "", 1),
                                                   NuevoCampo("IMPORTE", "NUM", 25, 9, false, "", 2)}),
                             nombre);
    }
    return f;
}
} // namespace

TEST_F(TramasPersonalizados, ThousandsOfFormatsLoadAndSaveInTimeProportionalToTheFile)
{
    const std::string ini = Ruta("MUCHOS.INI");
    clsFPFichero original = Muchos(4000);
    // CPU time isn't stretched by other programs on the machine. The clock starts after the
    // objects are built, so it measures saving and loading alone.
    const pruebas::CronometroCpu cpu;
    ASSERT_TRUE(original.booGuardar(ini)) << Avisos();
    clsFPFichero leido;
    ASSERT_TRUE(leido.booCargar(ini)) << Avisos();
    const double segundos = cpu.Segundos();
    EXPECT_LT(segundos, kSegundosMaximos);
    std::printf("4000 formats saved and loaded in %.3f s\n", segundos);
    ASSERT_EQ(leido.colFormatos()->Count(), 4000);
    const auto ultimo = leido.colFormatos()->Item(4000L).Como<clsFPFormato>();
    EXPECT_EQ(ultimo->strNombre(), "F4000");
    EXPECT_EQ(ultimo->strClaveFormatoINI(), "Formato4000");
    EXPECT_EQ(ultimo->lnglongitud(), 33);
    const std::string texto = Leer(ini);
    // Checks the order of the keys and the CR LF line ends in the file itself, which a parser
    // would hide.
    EXPECT_NE(texto.find("[General]\r\nDES_CAS=\r\nDES_EUS=\r\nNUM_FORMATOS=4000\r\n"), std::string::npos);
    EXPECT_NE(texto.find("[Formato4000_Campo01]\r\nNOMBRE=TIPO\r\n"), std::string::npos);
}

TEST_F(TramasPersonalizados, AKeyThatCannotBeWrittenIsReportedAndTheOthersAreStillWritten)
{
    const std::string ini = Ruta("K.INI");
    clsFPFichero f = Ejemplo();
    // Omega has no code in cp1252, and a line break in the tag would turn b=c into a key of its
    // own. Neither text can be kept in the file as it is.
    f.strDescripcionCAS("Ω");
    f.colFormatos()->Item(1L).Como<clsFPFormato>()->colCampos()->Item(2L).Como<clsFPCampo>()->strTag("a\r\nb=c");
    EXPECT_FALSE(f.booGuardar(ini));
    EXPECT_TRUE(HayAviso("El carácter 'Ω' de la clave DES_CAS de [General]", "Guardar Formato")) << Avisos();
    EXPECT_TRUE(HayAviso("TAG de [Formato01_Campo02]", "Guardar campo de formato personalizado")) << Avisos();
    // Both keys come from sections where another key was refused, which shows that the writing
    // went on after it.
    EXPECT_EQ(LeerConPython(ini, "General", "NUM_FORMATOS"), "2");
    EXPECT_EQ(LeerConPython(ini, "Formato01_Campo02", "CONTADOR"), "5");
    clsFPFichero g;
    ASSERT_TRUE(g.booCargar(ini)) << Avisos();
    EXPECT_EQ(g.colFormatos()->Count(), 2);
}

TEST_F(TramasPersonalizados, ANumberTooLargeForAKeyKeepsItsTextThroughSaveAndLoad)
{
    const std::string ini = Ruta("N.INI");
    Escribir(ini, "[General]\r\nNUM_FORMATOS=1\r\n[Formato01]\r\nNOMBRE=A\r\nNUM_CAMPOS=1\r\n"
                  "[Formato01_Campo01]\r\nNOMBRE=N\r\nTIPO=NUM\r\nCLAVE=S\r\nVDEF=1e400\r\nP_INICIAL=1\r\nLONGITUD=5\r\n");
    // The second round reads what the first one saved, so the text must survive both ways.
    for (int vuelta = 0; vuelta < 2; ++vuelta) {
        SCOPED_TRACE(vuelta);
        Grabador().Limpiar();
        clsFPFichero f;
        ASSERT_TRUE(f.booCargar(ini)) << Avisos();
        const auto formato = f.colFormatos()->Item(1L).Como<clsFPFormato>();
        // 1e400 is beyond the largest double, about 1.8e308. The text is kept as it was read, with
        // a notice, since a converted value would be lost at the next save.
        EXPECT_EQ(formato->colCampos()->Item(1L).Como<clsFPCampo>()->strValorDefecto(), "1e400");
        EXPECT_TRUE(HayAviso("Desbordamiento")) << Avisos();
        // The overflowed key must not pass for zero, or a record with zeros there would match.
        EXPECT_FALSE(formato->booIdentificarRegistro("00000"));
        ASSERT_TRUE(f.booGuardar(ini));
    }
}
