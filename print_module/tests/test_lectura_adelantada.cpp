// The data file read ahead of the loop on a thread of its own: every line handed in file order
// as the loop would cut and decode it, a line it would speak of left to the loop, the reading
// stopped soon after the loop stops, and the module's messages and line numbers for faults
// deep in files of many batches.
#include "Servicios.h"

#include "dll/marcha/clsGestorProgreso.h"
#include "plataforma/Lineas.h"
#include "plataforma/Texto.h"
#include "plataforma/pruebas/AplicacionQt.h"
#include "print_module/FuncConversion.h"
#include "print_module/FuncHost.h"
#include "print_module/LecturaAdelantada.h"
#include "print_module/clsMain.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <sstream>
#include <streambuf>

namespace
{

namespace fs = std::filesystem;
using modimp::LecturaAdelantada;
using Clase = LecturaAdelantada::Clase;

// The lines of a text by hand: CR LF, LF and CR each end one; a last line without an end is one.
std::vector<std::string> Cortar(const std::string& texto)
{
    std::vector<std::string> v;
    std::string actual;
    for (size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r' || texto[i] == '\n') {
            v.push_back(actual);
            actual.clear();
            if (texto[i] == '\r' && i + 1 < texto.size() && texto[i + 1] == '\n') {
                ++i;
            }
        } else {
            actual += texto[i];
        }
    }
    if (!actual.empty()) {
        v.push_back(actual);
    }
    return v;
}

struct Leida {
    Clase clase;
    std::string texto, tipo;
    bool fallo;
};

std::vector<Leida> LeerTodo(LecturaAdelantada& lector)
{
    std::vector<Leida> v;
    LecturaAdelantada::Linea l;
    while (lector.Siguiente(l)) {
        v.push_back({l.clase, std::string(l.texto), std::string(l.tipo), lector.booFallo()});
    }
    return v;
}

class Adelantada : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(formatos.booFormatos_Cargar(ins.programa + "/_PRN/F_ENT.TXT"));
        ASSERT_TRUE(copia.booCopiarFormatosCargados(formatos));
        ASSERT_TRUE(otraCopia.booCopiarFormatosCargados(formatos));
        for (long f = 1; f <= formatos.colFormatos().Count(); ++f) {
            const std::string nombre = formatos.strNombreFormato(f);
            longitudes[nombre] = modimp::lngLongitudFormato(formatos, nombre);
        }
    }

    // The file's bytes as the main program writes them, CR LF after every line.
    static std::string Bytes(const std::vector<std::string>& lineas)
    {
        std::string b;
        for (const std::string& l : lineas) {
            b += plataforma::Utf8AAnsi(l, '?') + "\r\n";
        }
        return b;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
    tramas::clsProcesadorFicheros formatos, copia, otraCopia;
    std::map<std::string, long> longitudes;
};

TEST_F(Adelantada, HandsEveryLineInFileOrderReadyWhenItPassesAndAsItsBytesWhenNot)
{
    auto lineas = prueba::PresentacionGrande(reg, 2, 1500); // three batches and more
    const std::string rect = prueba::PresentacionCorrecta(reg).back();
    lineas.insert(lineas.begin() + 700, rect);                  // a rectification: typed 9
    lineas.insert(lineas.begin() + 1023, "");                   // blank lines where batches meet
    lineas.insert(lineas.begin() + 1024, std::string(40, ' ')); //
    lineas[1500].replace(1, 3, "ABC");                          // a finding
    lineas[1600] = lineas[1600].substr(0, 120);                 // short of its format
    lineas[1700][0] = '7';                                      // of no format
    std::string bytes = Bytes(lineas);
    // Every kind of line end, and a last line without one.
    bytes.replace(bytes.find("\r\n", 5000), 2, "\n");
    bytes.replace(bytes.find("\r\n", 9000), 2, "\r");
    bytes.resize(bytes.size() - 2);
    const std::vector<std::string> esperadas = Cortar(bytes);
    ASSERT_EQ(esperadas.size(), lineas.size());

    std::istringstream fichero(bytes);
    LecturaAdelantada lector(fichero, 4096, false, &copia, longitudes, "TIPO_REG");
    const std::vector<Leida> leidas = LeerTodo(lector);
    ASSERT_EQ(leidas.size(), esperadas.size());
    std::map<Clase, int> cuantas;
    for (size_t i = 0; i < leidas.size(); ++i) {
        const Leida& l = leidas[i];
        ++cuantas[l.clase];
        std::string decodificada;
        modimp::LeerEntradaHost(esperadas[i], false, decodificada);
        SCOPED_TRACE("line " + std::to_string(i + 1));
        switch (l.clase) {
        case Clase::Registro:
            EXPECT_EQ(l.tipo, l.texto.substr(0, 1));
            if (i == 700) {
                EXPECT_EQ(l.tipo, "9");
                EXPECT_EQ(l.texto, "9" + decodificada.substr(1));
            } else {
                EXPECT_EQ(l.texto, decodificada);
            }
            break;
        case Clase::Blanca:
            EXPECT_EQ(decodificada.find_first_not_of(' '), std::string::npos);
            break;
        case Clase::Bytes:
            EXPECT_EQ(l.texto, esperadas[i]);
            break;
        case Clase::Larga:
            ADD_FAILURE() << "no line is that long";
            break;
        }
        EXPECT_FALSE(l.fallo);
    }
    EXPECT_EQ(cuantas[Clase::Blanca], 2);
    EXPECT_EQ(cuantas[Clase::Bytes], 3);
    EXPECT_EQ(leidas[1500].clase, Clase::Bytes);
    EXPECT_EQ(leidas[1600].clase, Clase::Bytes);
    EXPECT_EQ(leidas[1700].clase, Clase::Bytes);
    EXPECT_EQ(cuantas[Clase::Registro], static_cast<int>(lineas.size()) - 5);

    // Read on the caller's thread, every line comes as its bytes, the same lines.
    std::istringstream otra(bytes);
    LecturaAdelantada solo(otra, 4096, false, nullptr, longitudes, "TIPO_REG");
    const std::vector<Leida> enUno = LeerTodo(solo);
    ASSERT_EQ(enUno.size(), esperadas.size());
    for (size_t i = 0; i < enUno.size(); ++i) {
        EXPECT_EQ(enUno[i].clase, Clase::Bytes);
        EXPECT_EQ(enUno[i].texto, esperadas[i]);
    }
}

// Given a plan, the ready records of its types come split as the formats themselves split
// them, with their amounts and numbers converted; the other lines come without a split.
TEST_F(Adelantada, TheRecordsOfThePlansTypesComeSplitAsTheFormatsSplitThem)
{
    auto lineas = prueba::PresentacionGrande(reg, 2, 3000);
    auto rect = prueba::Rectificacion("10000000A", "IT", "12345678901", "ROSSI ÇA", "5000", "2000");
    lineas.insert(lineas.begin() + 2500, prueba::ComoRegistro2(reg.Registro("9", rect)));
    // The largest amount its field holds.
    auto grande = prueba::Operacion("10000000A", "DE", "123456789", "OPERADOR", "9999999999999");
    lineas.insert(lineas.begin() + 2600, reg.Registro("2", grande));
    lineas[2700].replace(1, 3, "ABC"); // a finding: comes as its bytes

    using Conversion = LecturaAdelantada::Conversion;
    auto plan = std::make_shared<LecturaAdelantada::PlanCorte>();
    plan->tipos = {"2", "9"};
    plan->objeto = "OPERADOR";
    plan->propiedades = {"TIPO_REG",        "MODELO",         "EJERCICIO",           "NIF_OPERADOR_NUM",
                         "NOMBRE_OPERADOR", "BASE_IMPONIBLE", "RECT_BASE_IMPONIBLE", "SIN_CAMPO"};
    plan->conversiones = {Conversion::Ninguna, Conversion::Entero,  Conversion::Entero,  Conversion::Ninguna,
                          Conversion::Ninguna, Conversion::Importe, Conversion::Importe, Conversion::Ninguna};
    const size_t n = plan->propiedades.size();
    tramas::clsProcesadorFicheros::PlanObjeto oraculo(plan->objeto, plan->propiedades);

    std::istringstream fichero(Bytes(lineas));
    LecturaAdelantada lector(fichero, 4096, false, &copia, longitudes, "TIPO_REG");
    lector.CortarAdelante(plan);
    LecturaAdelantada::Linea l;
    size_t i = 0, cortadas = 0, convertidas = 0;
    std::vector<std::optional<std::string_view>> textos;
    for (; lector.Siguiente(l); ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        const bool suya = l.clase == Clase::Registro && (l.tipo == "2" || l.tipo == "9");
        if (!suya || !l.corte) {
            EXPECT_TRUE(suya || !l.corte);
            // Only the first batch may have been read before the plan was given.
            EXPECT_FALSE(suya && i >= 2048);
            continue;
        }
        ++cortadas;
        const std::string registro(l.texto);
        const std::string* formato = nullptr;
        ASSERT_TRUE(formatos.booFTO_MAO_Objeto(registro, oraculo, textos, formato));
        ASSERT_EQ(textos.size(), n);
        EXPECT_EQ(l.corte->plan, plan.get());
        EXPECT_EQ(*l.corte->formato, *formato);
        EXPECT_EQ(l.corte->largoLinea, registro.size());
        bool convertido = true;
        for (size_t k = 0; k < n; ++k) {
            const auto& t = l.corte->valores[k];
            ASSERT_EQ(t.hay, textos[k].has_value()) << plan->propiedades[k];
            if (!t.hay) {
                continue;
            }
            EXPECT_EQ(registro.substr(t.inicio, t.largo), *textos[k]) << plan->propiedades[k];
            if (plan->conversiones[k] == Conversion::Ninguna) {
                EXPECT_EQ(registro.substr(t.inicioRecortado, t.largoRecortado), plataforma::Trim(*textos[k]))
                    << plan->propiedades[k];
            }
            if (plan->conversiones[k] == Conversion::Importe) {
                const auto c = modimp::curTextoACurrencySinAviso(*textos[k]);
                convertido = convertido && c;
                if (c && l.corte->convertido) {
                    EXPECT_EQ(l.corte->valores[k].importe, *c) << plan->propiedades[k];
                }
            } else if (plan->conversiones[k] == Conversion::Entero) {
                const auto e = modimp::lngTextoALongSinAviso(*textos[k]);
                convertido = convertido && e;
                if (e && l.corte->convertido) {
                    EXPECT_EQ(l.corte->valores[k].entero, *e) << plan->propiedades[k];
                }
            }
        }
        EXPECT_EQ(l.corte->convertido, convertido);
        convertidas += l.corte->convertido;
        if (i == 2500) {
            EXPECT_EQ(l.tipo, "9");
            EXPECT_EQ(registro.substr(l.corte->valores[4].inicio, 6), "ROSSI ");
            EXPECT_EQ(l.corte->valores[1].entero, 917);
        }
        if (i == 2600) {
            EXPECT_EQ(l.corte->valores[5].importe.aTexto('.'), "9999999999999");
        }
    }
    EXPECT_EQ(i, lineas.size());
    EXPECT_GE(cortadas, lineas.size() - 2048);
    EXPECT_EQ(convertidas, cortadas);
}

// A line longer than the maximum ends the reading wherever it falls among the batches.
TEST_F(Adelantada, ALineFarTooLongIsTheLastOneHandedWhereverItFalls)
{
    const auto lineas = prueba::PresentacionGrande(reg, 1, 2100);
    for (const size_t donde :
         {size_t{0}, size_t{1022}, size_t{1023}, size_t{1024}, size_t{2047}, lineas.size() - 1}) {
        auto l = lineas;
        l[donde] = std::string(5000, 'X');
        const std::string bytes = Bytes(l);
        for (const bool hilo : {true, false}) {
            std::istringstream fichero(bytes);
            LecturaAdelantada lector(fichero, 4096, false, hilo ? &copia : nullptr, longitudes, "TIPO_REG");
            const std::vector<Leida> leidas = LeerTodo(lector);
            ASSERT_EQ(leidas.size(), donde + 1) << donde << " " << hilo;
            EXPECT_EQ(leidas.back().clase, Clase::Larga) << donde;
            for (size_t i = 0; i < donde; ++i) {
                ASSERT_NE(leidas[i].clase, Clase::Larga) << i;
            }
        }
    }
}

// A stream buffer of endless lines (or lines up to a failing read), counting what was taken.
class Fuente : public std::streambuf
{
  public:
    Fuente(std::string linea, long long fallarEn = -1) : m_linea(std::move(linea)), m_fallarEn(fallarEn) {}
    long long Leidos() const { return m_leidos; }

  protected:
    int_type underflow() override
    {
        if (m_fallarEn >= 0 && m_leidos >= m_fallarEn) {
            throw std::runtime_error("read error");
        }
        m_bloque.clear();
        while (m_bloque.size() < 4096) {
            m_bloque += m_linea;
        }
        if (m_fallarEn >= 0) {
            m_bloque.resize(static_cast<size_t>(std::min<long long>(4096, m_fallarEn - m_leidos)));
        }
        m_leidos += static_cast<long long>(m_bloque.size());
        setg(m_bloque.data(), m_bloque.data(), m_bloque.data() + m_bloque.size());
        return traits_type::to_int_type(m_bloque[0]);
    }

  private:
    std::string m_linea, m_bloque;
    long long m_leidos = 0, m_fallarEn;
};

TEST_F(Adelantada, TheReadingStopsSoonAfterTheLoopStopsTakingLines)
{
    const std::string linea = Bytes({prueba::PresentacionGrande(reg, 1, 1).back()});
    Fuente fuente(linea);
    {
        std::istream fichero(&fuente);
        LecturaAdelantada lector(fichero, 4096, false, &copia, longitudes, "TIPO_REG");
        LecturaAdelantada::Linea l;
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(lector.Siguiente(l));
            EXPECT_EQ(l.clase, Clase::Registro);
        }
    } // the thread ends here, far from the end of a file that has none
    // A few batches ahead at most: a couple of megabytes, not the file.
    EXPECT_LT(fuente.Leidos(), 4LL << 20);
}

// The stream's failure is said after the line it was seen with, as on one thread.
TEST_F(Adelantada, AFailedReadIsSaidWithTheLinesTheStreamSaysItWith)
{
    const std::string linea = Bytes({prueba::PresentacionGrande(reg, 1, 1).back()});
    for (const long long fallo : {0LL, 100LL, 300000LL, 700001LL}) {
        Fuente a(linea, fallo), b(linea, fallo);
        std::istream fa(&a), fb(&b);
        LecturaAdelantada hilo(fa, 4096, false, &copia, longitudes, "TIPO_REG");
        LecturaAdelantada solo(fb, 4096, false, nullptr, longitudes, "TIPO_REG");
        const std::vector<Leida> x = LeerTodo(hilo), y = LeerTodo(solo);
        ASSERT_EQ(x.size(), y.size()) << fallo;
        for (size_t i = 0; i < x.size(); ++i) {
            ASSERT_EQ(x[i].fallo, y[i].fallo) << fallo << " line " << i + 1;
        }
        EXPECT_TRUE(hilo.booFallo()) << fallo;
        EXPECT_TRUE(solo.booFallo()) << fallo;
    }
}

// Two threads taking batches in turn hand what one hands: the same lines, kinds, types,
// splits and failures, in file order, wherever a batch ends, a line is too long or a read fails.
TEST_F(Adelantada, TwoThreadsHandWhatOneHandsInTheSameOrder)
{
    using Conversion = LecturaAdelantada::Conversion;
    auto plan = std::make_shared<LecturaAdelantada::PlanCorte>();
    plan->tipos = {"2", "9"};
    plan->objeto = "OPERADOR";
    plan->propiedades = {"TIPO_REG", "EJERCICIO", "NOMBRE_OPERADOR", "BASE_IMPONIBLE"};
    plan->conversiones = {Conversion::Ninguna, Conversion::Entero, Conversion::Ninguna, Conversion::Importe};
    // Each line as handed, and its split apart: whether a batch was taken before the plan was
    // given depends on the threads' pace.
    const auto leer = [&](LecturaAdelantada& lector, size_t* cortadas = nullptr) {
        std::vector<std::pair<std::string, std::string>> v;
        LecturaAdelantada::Linea l;
        for (;;) {
            try {
                if (!lector.Siguiente(l)) {
                    break;
                }
            } catch (const std::exception& e) {
                v.push_back(
                    {std::string("thrown ") + e.what() + " " + std::to_string(lector.booFallo()), ""});
                break;
            }
            std::string s = std::to_string(static_cast<int>(l.clase)) + "|" + std::string(l.tipo) + "|" +
                            std::string(l.texto) + "|" + std::to_string(lector.booFallo());
            std::string corte;
            if (l.corte) {
                corte = *l.corte->formato + std::to_string(l.corte->convertido);
                for (size_t k = 0; k < plan->propiedades.size(); ++k) {
                    const auto& t = l.corte->valores[k];
                    corte += "|" + std::to_string(t.hay) + std::string(l.texto.substr(t.inicio, t.largo)) +
                             std::to_string(t.entero) + t.importe.aTexto('.');
                }
                if (cortadas) {
                    ++*cortadas;
                }
            }
            v.push_back({std::move(s), std::move(corte)});
        }
        v.push_back({"end " + std::to_string(lector.booFallo()), ""});
        return v;
    };
    const auto comparar = [](const auto& a, const auto& c) {
        ASSERT_EQ(a.size(), c.size());
        for (size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(a[i].first, c[i].first) << "line " << i + 1;
            if (!a[i].second.empty() && !c[i].second.empty()) {
                ASSERT_EQ(a[i].second, c[i].second) << "line " << i + 1;
            }
        }
    };
    const std::string linea = Bytes({prueba::PresentacionGrande(reg, 1, 1).back()});
    auto mezcla = prueba::PresentacionGrande(reg, 3, 2500);
    mezcla.insert(mezcla.begin() + 1500, prueba::ComoRegistro2(reg.Registro(
                                             "9", prueba::Rectificacion("10000000A", "IT", "12345678901",
                                                                        "ROSSI", "5000", "2000"))));
    mezcla[1023].clear();
    mezcla[2048].replace(1, 3, "ABC");
    mezcla[4000][0] = '7';
    std::vector<std::pair<std::string, std::function<std::string()>>> ficheros = {
        {"mixed", [&] { return Bytes(mezcla); }},
    };
    for (const size_t donde : {size_t{0}, size_t{1023}, size_t{1024}, size_t{3071}, size_t{6000}}) {
        ficheros.push_back({"long line at " + std::to_string(donde), [&, donde] {
                                auto l = mezcla;
                                l[donde] = std::string(5000, 'X');
                                return Bytes(l);
                            }});
    }
    for (int vez = 0; vez < 3; ++vez) {
        for (const auto& [nombre, bytes] : ficheros) {
            SCOPED_TRACE(nombre);
            const std::string b = bytes();
            // One after the other: the copies of the formats are each a thread's own.
            std::vector<std::pair<std::string, std::string>> a, c;
            size_t cortadas = 0;
            {
                std::istringstream f(b);
                LecturaAdelantada uno(f, 4096, false, &copia, longitudes, "TIPO_REG");
                uno.CortarAdelante(plan);
                a = leer(uno);
            }
            {
                std::istringstream f(b);
                LecturaAdelantada dos(f, 4096, false, &copia, longitudes, "TIPO_REG", &otraCopia);
                dos.CortarAdelante(plan);
                c = leer(dos, &cortadas);
            }
            comparar(a, c);
            if (nombre == "mixed") {
                EXPECT_GT(cortadas, mezcla.size() / 2);
            }
        }
        // A read that fails, then throws, wherever it falls.
        for (const long long fallo : {0LL, 100LL, 300000LL, 700001LL, 1500000LL}) {
            SCOPED_TRACE(fallo);
            Fuente x(linea, fallo), y(linea, fallo);
            std::istream fx(&x), fy(&y);
            std::vector<std::pair<std::string, std::string>> a, c;
            {
                LecturaAdelantada uno(fx, 4096, false, &copia, longitudes, "TIPO_REG");
                a = leer(uno);
            }
            {
                LecturaAdelantada dos(fy, 4096, false, &copia, longitudes, "TIPO_REG", &otraCopia);
                c = leer(dos);
            }
            comparar(a, c);
        }
    }
    // Stopped early, the two threads stop reading soon, as one does.
    Fuente sinFin(linea);
    {
        std::istream fichero(&sinFin);
        LecturaAdelantada lector(fichero, 4096, false, &copia, longitudes, "TIPO_REG", &otraCopia);
        LecturaAdelantada::Linea l;
        for (int i = 0; i < 3000; ++i) {
            ASSERT_TRUE(lector.Siguiente(l));
            ASSERT_EQ(l.clase, Clase::Registro);
        }
    }
    EXPECT_LT(sinFin.Leidos(), 5LL << 20);
}

// ---- The module over files of many batches ------------------------------------------------

class Lotes : public ::testing::Test
{
  protected:
    void SetUp() override { prueba::InstalarModulo(ins); }

    prueba::ResultadoModulo Correr(const std::vector<std::string>& lineas, bool sinFinal = false)
    {
        prueba::EscribirLineas(ins.Ruta("datos.txt"), lineas);
        if (sinFinal) {
            std::string b = prueba::LeerBytes(ins.Ruta("datos.txt"));
            b.resize(b.size() - 2);
            prueba::EscribirBytes(ins.Ruta("datos.txt"), b);
        }
        fs::remove(ins.Ruta("errores.txt"));
        return prueba::EjecutarModulo(ins, {Parametros()});
    }

    // The diskette file only: thousands of operations do not fit a printed form's barcodes.
    std::string Parametros() const
    {
        return ins.Parametros({{"CopiasInteresado", "0"}, {"COPIASADMINISTRACION", "0"}, {"IMPRESORA", ""}});
    }

    // The error file wraps long texts at fixed columns: compared without blanks.
    static std::string SinBlancos(std::string s)
    {
        s.erase(std::remove(s.begin(), s.end(), ' '), s.end());
        return s;
    }

    prueba::Instalacion ins;
    prueba::Registros reg;
};

// Two declarations of 2500 operations: lines 3 to 2504 and 2507 to 5006 are operations.
constexpr int kOperaciones = 2500;

struct Fallo {
    const char* nombre;
    std::function<void(std::vector<std::string>&, const prueba::Registros&)> romper;
    std::vector<std::string> codigos; // of the entries after the opening one
    const char* texto;                // said by the second entry
    bool masAlla = true;              // a line far too long after it, never reached
};

// The identifier of the second declarant of PresentacionGrande.
std::string NifDeLaSegunda()
{
    static const char letras[] = "TRWAGMYFPDXBNJZSQVHLCKE";
    return std::to_string(10000001) + letras[10000001 % 23];
}

const std::vector<Fallo>& Fallos()
{
    static const std::vector<Fallo> f = {
        {"a_field_in_bad_format",
         [](auto& l, auto&) { l[3999].replace(1, 3, "ABC"); },
         {"050", "099"},
         "campo \"Modelo\" (línea 4000)"},
        {"a_record_short_of_its_format",
         [](auto& l, auto&) { l[3999].resize(249); } /* 248 characters */,
         {"050", "099"},
         "El registro tiene 248 caracteres y el formato 2 250 (línea 4000)"},
        {"a_record_of_no_format",
         [](auto& l, auto&) { l[3999][0] = '7'; },
         {"050", "099"},
         "El registro no pertenece a ninguno de los formatos posibles. (línea 4000)"},
        {"a_record_out_of_place",
         [](auto& l, auto&) { l.insert(l.begin() + 3999, l[2505]); },
         {"890", "099"},
         "segundo registro 8 en la declaración 2 (línea 4000)"},
        {"blank_lines_before_the_fault",
         [](auto& l, auto&) {
             for (int i = 4; i >= 1; --i) {
                 l.insert(l.begin() + 700 * i, i % 2 ? std::string() : std::string(250, ' '));
             }
             l[3999].replace(1, 3, "ABC");
         },
         {"050", "099"},
         "campo \"Modelo\" (línea 4000)"},
        {"a_line_far_too_long_first_of_a_batch",
         [](auto& l, auto&) { l[1024] = std::string(3000, 'X'); },
         {"050", "099"},
         "caracteres (línea 1025)"},
        {"a_line_far_too_long_last_of_a_batch",
         [](auto& l, auto&) { l[2047] = std::string(3000, 'X'); },
         {"050", "099"},
         "caracteres (línea 2048)"},
        // Records that pass their format and break a rule, split ahead by the reader.
        {"an_operator_of_a_country_refused",
         [](auto& l, auto& r) {
             l[3999] =
                 r.Registro("2", prueba::Operacion(NifDeLaSegunda(), "ES", "123456789", "OPERADOR", "12345"));
         },
         {"858", "099"},
         "Código de país no admitido."},
        {"an_operator_of_another_declarant",
         [](auto& l, auto& r) {
             l[3999] =
                 r.Registro("2", prueba::Operacion("12345678Z", "DE", "123456789", "OPERADOR", "12345"));
         },
         {"839", "099"},
         "El NIF del declarante del operador no es el de la declaración."},
        {"a_rectification_of_a_period_refused",
         [](auto& l, auto& r) {
             auto campos =
                 prueba::Rectificacion(NifDeLaSegunda(), "IT", "12345678901", "ROSSI SPA", "5000", "2000");
             campos["RECT_PERIODO"] = "5T";
             l[3999] = prueba::ComoRegistro2(r.Registro("9", campos));
         },
         {"860", "099"},
         "Periodo rectificado incorrecto."},
        {"a_fault_in_the_last_line",
         [](auto& l, auto&) { l.back().replace(1, 3, "ABC"); },
         {"050", "099"},
         "campo \"Modelo\" (línea 5006)",
         false},
    };
    return f;
}

class FallosLejanos : public Lotes, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(FallosLejanos, StopTheRunAtTheFaultWithItsMessageAndLine)
{
    const Fallo& caso = Fallos()[GetParam()];
    auto lineas = prueba::PresentacionGrande(reg, 2, kOperaciones);
    caso.romper(lineas, reg);
    if (caso.masAlla) {
        lineas.push_back(std::string(3000, 'Y'));
    }
    for (const bool sinFinal : {false, true}) {
        const prueba::ResultadoModulo r = Correr(lineas, sinFinal);
        ASSERT_TRUE(r.termino);
        EXPECT_NE(r.estado, 0);
        const auto errores = prueba::LeerErrores(ins.Ruta("errores.txt"));
        ASSERT_FALSE(errores.empty());
        EXPECT_EQ(errores.front().codigo, "094");
        const auto codigos = prueba::Codigos(errores);
        EXPECT_EQ(std::vector<std::string>(codigos.begin() + 1, codigos.end()), caso.codigos)
            << testing::PrintToString(codigos);
        ASSERT_GE(errores.size(), 2u);
        EXPECT_NE(SinBlancos(errores[1].descripcion).find(SinBlancos(caso.texto)), std::string::npos)
            << errores[1].descripcion;
        EXPECT_EQ(errores[1].tipo, "GRV");
        EXPECT_FALSE(fs::exists(prueba::RutaDiario(ins)));
    }
}

INSTANTIATE_TEST_SUITE_P(Todos, FallosLejanos, ::testing::Range(size_t{0}, Fallos().size()),
                         [](const auto& info) { return std::string(Fallos()[info.param].nombre); });

TEST_F(Lotes, AFileOfManyBatchesWhoseLastLineHasNoEndIsPresentedWhole)
{
    const auto lineas = prueba::PresentacionGrande(reg, 2, kOperaciones);
    for (const bool sinFinal : {false, true}) {
        const prueba::ResultadoModulo r = Correr(lineas, sinFinal);
        ASSERT_TRUE(r.termino);
        EXPECT_EQ(r.estado, 0) << r.error;
        const auto errores = prueba::LeerErrores(ins.Ruta("errores.txt"));
        EXPECT_FALSE(prueba::HayGrave(errores))
            << sinFinal << testing::PrintToString(prueba::Codigos(errores))
            << (errores.size() > 1 ? errores[1].descripcion : "");
        auto d = prueba::LeerDiario(ins);
        EXPECT_EQ(d["DECLARACION"], (std::vector<std::string>{"1|REF1000000000", "2|REF1000000001"}));
        EXPECT_EQ(d["REGISTRO"].size(), size_t{2 * (kOperaciones + 1)}) << sinFinal;
        fs::remove(prueba::RutaDiario(ins));
    }
}

// Cancelled when the second declarant is read (the loop's first look at events): nothing after
// it is said, though the reading went on ahead, and the run leaves no output.
TEST_F(Lotes, ACancellationMidFileStopsTheRunBeforeTheNextRecord)
{
    pruebas::AplicacionQt::Iniciar();
    auto lineas = prueba::PresentacionGrande(reg, 2, kOperaciones);
    lineas[2600].replace(1, 3, "ABC");
    lineas.push_back(std::string(3000, 'Y'));
    prueba::EscribirLineas(ins.Ruta("datos.txt"), lineas);
    auto salidas = std::make_shared<modimp::clsSalidasGrabadas>();
    modimp::clsMain objMain(salidas, ins.programa);
    marcha::clsGestorProgreso progreso;
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [&] { progreso.Ventana().booCancelado(true); }, Qt::QueuedConnection);
    EXPECT_FALSE(objMain.booRealizarDeclaraciones(progreso, Parametros()));
    const auto errores = prueba::LeerErrores(ins.Ruta("errores.txt"));
    const auto codigos = prueba::Codigos(errores);
    // The second declaration, cut short, is checked as the last one; the cancellation is said.
    EXPECT_EQ(codigos, (std::vector<std::string>{"094", "841", "842", "230", "099"}))
        << testing::PrintToString(codigos);
    // Its record 8, the next line, was never taken: the run names no reference of it.
    EXPECT_EQ(errores.back().referencia, "");
    EXPECT_TRUE(salidas->colDeclaraciones.empty());
    // The window last showed the second declaration: the cancellation came mid-file.
    EXPECT_EQ(
        progreso.Ventana().lblProceso.strCaption.substr(progreso.Ventana().lblProceso.strCaption.size() - 2),
        " 2");
    // The data file was not refused for its long line: its copy was made.
    EXPECT_TRUE(fs::exists(ins.datos + "/KTBDAT.TXT"));
}

} // namespace
