// The tax-identifier and bank-account validators against python3-stdnum, over a few thousand
// identifiers generated deterministically and checked by one run of the Debian interpreter.
#include "dll/utiles/clsValBanco.h"
#include "dll/utiles/clsValNIF.h"
#include "plataforma/pruebas/CarpetaTemporal.h"
#include "plataforma/pruebas/Oraculo.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{

// A small fixed generator, so every run checks the same identifiers.
class Generador
{
  public:
    // The multiplication and addition wrap modulo 2^64, which is well defined for unsigned types.
    // The shift by 33 keeps the upper 31 bits, because the low bits of such a generator repeat
    // after short periods.
    uint32_t Siguiente()
    {
        m_estado = m_estado * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(m_estado >> 33);
    }
    // Gives 0 to n - 1. n must be positive, since 0 would divide by zero.
    int Hasta(int n) { return static_cast<int>(Siguiente() % static_cast<uint32_t>(n)); }
    // Takes one draw per digit and keeps leading zeros, so an extra call shifts whatever is drawn
    // after it.
    std::string Cifras(int n)
    {
        std::string s;
        for (int i = 0; i < n; ++i)
            s += static_cast<char>('0' + Hasta(10));
        return s;
    }
    // Picks a single byte, so the list must be non-empty and plain ASCII.
    char De(const std::string& lista)
    {
        return lista[static_cast<std::size_t>(Hasta(static_cast<int>(lista.size())))];
    }

  private:
    // Both tests build their own generator and therefore start from this same state.
    uint64_t m_estado = 917;
};

// Indexed by the number modulo 23, so the order of the 23 letters is part of the rule.
const std::string kLetrasDni = "TRWAGMYFPDXBNJZSQVHLCKE";
// Letter form of the control digit: 0 is J, and 1 to 9 are A to I.
const std::string kLetrasCif = "JABCDEFGHI";

// Reads the digits in base ten, leading zeros included: 00000001 leaves remainder 1 and gives R,
// 00000000 gives T.
char LetraDni(const std::string& cifras)
{
    return kLetrasDni[static_cast<std::size_t>(std::stol(cifras) % 23)];
}

// Doubles the first, third, fifth and seventh digits, adds the two figures of each product, and
// adds the other digits as they are. For 1234567 the terms are 2, 2, 6, 4, 1, 6 and 5, which sum
// to 26, so the control digit is 4.
int DigitoCif(const std::string& siete)
{
    int suma = 0;
    for (int i = 0; i < 7; ++i) {
        const int d = siete[static_cast<std::size_t>(i)] - '0';
        suma += i % 2 == 0 ? (2 * d) / 10 + (2 * d) % 10 : d;
    }
    // The outer modulo turns the 10 that comes from a sum ending in 0 into 0.
    return (10 - suma % 10) % 10;
}

// Builds 3605 identifiers: 5 fixed, 600 with eight digits, 900 natural-person kinds, 1700
// legal-person kinds and 400 odd shapes. They share one generator, so new cases are best added at
// the end, where they leave the earlier ones unchanged.
std::vector<std::string> IdentificadoresGenerados()
{
    Generador g;
    // Random draws would hardly ever reach the numbers 0 and 1, so these are written out, each
    // with the letter that the modulo 23 rule gives.
    std::vector<std::string> ids = {"00000001R", "K0000001R", "X0000001R", "00000000T", "Y0000000Z"};
    for (int i = 0; i < 600; ++i) {
        const std::string c = g.Cifras(8);
        // Odd rounds carry the computed letter; even rounds carry a drawn one, which is right
        // about once in 23.
        ids.push_back(c + (i % 2 ? LetraDni(c) : g.De(kLetrasDni)));
    }
    for (int i = 0; i < 900; ++i) {
        const char tipo = g.De("XYZKLMTW");
        const std::string c = g.Cifras(7);
        // Y and Z put a 1 or a 2 before the seven digits when the letter is computed. Y0000000
        // counts as 10000000, whose remainder 14 gives Z.
        const std::string base = tipo == 'Y' ? "1" + c : tipo == 'Z' ? "2" + c : c;
        ids.push_back(std::string(1, tipo) + c + (i % 2 ? LetraDni(base) : g.De(kLetrasDni)));
    }
    for (int i = 0; i < 1700; ++i) {
        const char tipo = g.De("ABCDEFGHJNPQRSUVW");
        const std::string c = g.Cifras(7);
        const int d = DigitoCif(c);
        // The control is the right digit, the right letter or a random character, whatever the
        // kind, so kinds that take just one of the two forms are also tried with the other.
        const int como = g.Hasta(3);
        const char control = como == 0   ? static_cast<char>('0' + d)
                             : como == 1 ? kLetrasCif[static_cast<std::size_t>(d)]
                                         : g.De("0123456789ABCDEFGHIJ");
        ids.push_back(std::string(1, tipo) + c + control);
    }
    // Shapes that must fail, and spelling that both sides normalise.
    for (int i = 0; i < 400; ++i) {
        const std::string c = g.Cifras(8);
        switch (i % 8) {
        case 0:
            // One digit short, eight characters in total.
            ids.push_back(c.substr(0, 7) + LetraDni(c));
            break;
        case 1:
            ids.push_back(c + LetraDni(c) + "A");
            break;
        case 2:
            // Puts a letter in place of the fifth digit, while the control letter still comes from
            // the original eight digits.
            ids.push_back(c.substr(0, 4) + g.De("ABZ") + c.substr(5) + LetraDni(c));
            break;
        case 3: {
            // These are strings and not single characters because Ñ takes two bytes in UTF-8.
            const char* const primeros[] = {"I", "O", "U", "Y", "Ñ"};
            ids.push_back(primeros[g.Hasta(5)] + c.substr(1) + g.De("ABC"));
            break;
        }
        case 4: {
            std::string s = c + LetraDni(c);
            // Lowers just the control letter, which must not change the verdict.
            s.back() = static_cast<char>(s.back() - 'A' + 'a');
            ids.push_back(s);
            break;
        }
        case 5:
            ids.push_back("  " + c + LetraDni(c) + " ");
            break;
        case 6:
            // A lower-case kind with seven digits and no control character.
            ids.push_back("b" + c.substr(1));
            break;
        default:
            // The eighth digit stands where the control character goes and is right only by
            // chance.
            ids.push_back(std::string(1, g.De("AB")) + c);
            break;
        }
    }
    return ids;
}

// Runs stdnum once over a file of lines; answers its output lines, or nothing when it cannot run.
std::vector<std::string> EjecutarOraculo(const std::string& nombre, const std::string& script,
                                         const std::vector<std::string>& lineas)
{
    pruebas::CarpetaTemporal dir("utiles_oraculo_" + nombre);
    std::string entrada;
    for (const std::string& l : lineas)
        entrada += l + '\n';
    const std::string ids = dir.Crear("ids.txt", entrada);
    // With -c, Python passes the path of the file as sys.argv[1], which is where both scripts look
    // for it.
    const pruebas::SalidaOrden oraculo = pruebas::Python({"-c", script, ids});
    std::vector<std::string> r;
    // The empty answer makes the size check in the calling test fail, so a broken run can't pass
    // as agreement.
    if (!oraculo.ok())
        return r;
    std::istringstream f(oraculo.salida);
    for (std::string l; std::getline(f, l);)
        r.push_back(l);
    return r;
}

// Only a missing stdnum skips the comparisons; a run that fails with it installed is a failure.
bool StdnumDisponible()
{
    return pruebas::HayModuloPython("stdnum.es.nif, stdnum.es.ccc");
}

// Splits on the line feed alone and drops the empty piece after the last one, so outer blanks
// reach stdnum and every identifier yields one line. The four flags are read back as o[0] to o[3],
// in the order nif, dni, nie, cif.
const char* const kScriptNif = R"(import sys
from stdnum.es import nif, dni, nie, cif
with open(sys.argv[1], encoding='utf-8', newline='\n') as f:
    for line in f.read().split('\n')[:-1]:
        print(''.join('1' if m.is_valid(line) else '0' for m in (nif, dni, nie, cif)))
)";

// Each line holds the verdict and then the two check digits stdnum computes, so the test can also
// try the right digits.
const char* const kScriptCcc = R"(import sys
from stdnum.es import ccc
with open(sys.argv[1]) as f:
    for line in f.read().split():
        print(('1' if ccc.is_valid(line) else '0') + ccc.calc_check_digits(line))
)";

// Where this system decides otherwise than stdnum, and why; empty when both must agree.
std::string DiferenciaNif(const std::string& t, bool comoCif)
{
    // Drops every blank and raises ASCII letters, so that the tests below see the same nine
    // characters for "  12345678z " as for "12345678Z".
    const std::string s = [&] {
        std::string u;
        for (char c : t)
            if (c != ' ')
                u += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
        return u;
    }();
    // The size is in bytes, so identifiers with Ñ also leave here. For any other length both sides
    // must agree.
    if (s.size() != 9)
        return {};
    const char k = s[0], ultimo = s[8];
    const bool digitoFinal = ultimo >= '0' && ultimo <= '9';
    // The first matching reason wins. This one and the next stand before the comoCif exit because
    // they hold for both readings.
    if (std::string("JRUV").find(k) != std::string::npos)
        return "J, R, U and V are not legal-person kinds here";
    if (std::string("PQSN").find(k) != std::string::npos && digitoFinal)
        return "P, Q, S and N need the letter as control character";
    // The remaining reasons concern natural persons, which the CIF reading doesn't take into
    // account.
    if (comoCif)
        return {};
    if (k == 'Y' || k == 'Z')
        return "Y and Z are not natural-person kinds here";
    if (k == 'T')
        return "T (foreigner without an NIE) is a natural-person kind checked by the identity letter";
    if (k == 'W')
        return "W is read first as a natural person, with the identity letter";
    const bool digitoInicial = k >= '0' && k <= '9';
    // Covers both spellings of the number 1: eight digits, or K, L, M or X with seven. Y, Z, T and
    // W have already returned above.
    if ((digitoInicial && s.substr(0, 8) == "00000001") ||
        (std::string("KLMX").find(k) != std::string::npos && s.substr(1, 7) == "0000001"))
        return "the number 1 has no control letter, so it never validates";
    return {};
}
} // namespace

// Reads each identifier twice, through strValor against the nif flag and through strValorCIF
// against the cif flag. A disagreement passes only when DiferenciaNif names a reason for it.
TEST(UtilesValNifOracle, AgreesWithStdnumExceptWhereTheRulesDecideOtherwise)
{
    const std::vector<std::string> ids = IdentificadoresGenerados();
    ASSERT_GE(ids.size(), 3000u);
    KV_REQUIERE_ORACULO(StdnumDisponible(), "python3-stdnum");
    const std::vector<std::string> oraculo = EjecutarOraculo("nif", kScriptNif, ids);
    ASSERT_EQ(oraculo.size(), ids.size());

    // A reason not yet seen starts at 0 on first access, so counting needs no setup and the
    // closing loop reads 0 for one that never occurred.
    std::map<std::string, int> diferencias;
    int validos = 0;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string& id = ids[i];
        const std::string& o = oraculo[i];
        SCOPED_TRACE(id + " stdnum nif/dni/nie/cif=" + o);
        utiles::clsValNIF v;
        v.strValor(id);
        const bool nuestro = v.booVal_Correcto();
        validos += nuestro;
        const std::string motivo = DiferenciaNif(id, false);
        // A reason allows a difference but doesn't demand one: an identifier with a wrong control
        // can be refused by both sides.
        if (nuestro != (o[0] == '1')) {
            EXPECT_FALSE(motivo.empty()) << "unexpected difference";
            ++diferencias[motivo];
        } else if (motivo.empty()) {
            // Where both agree, the narrower oracles agree with the kind read.
            if (v.booPFNormal()) {
                EXPECT_EQ(nuestro, o[1] == '1');
            }
            if (v.booPFExtranjeroConNie()) {
                EXPECT_EQ(nuestro, o[2] == '1');
            }
        }

        utiles::clsValNIF c;
        c.strValorCIF(id);
        const std::string motivoCif = DiferenciaNif(id, true);
        if (c.booVal_Correcto() != (o[3] == '1')) {
            EXPECT_FALSE(motivoCif.empty()) << "unexpected CIF difference";
            ++diferencias[motivoCif];
        }
    }
    // Without this, a validator that refused nearly everything could still agree on the many bad
    // identifiers.
    EXPECT_GT(validos, 1000);
    std::printf("%zu identifiers, %d valid here; expected differences:\n", ids.size(), validos);
    for (const auto& [motivo, cuantos] : diferencias)
        std::printf("  %5d  %s\n", cuantos, motivo.c_str());
    // Every listed difference shows up, so the list stays true to the generated cases.
    for (const char* motivo :
         {"J, R, U and V are not legal-person kinds here",
          "P, Q, S and N need the letter as control character", "Y and Z are not natural-person kinds here",
          "the number 1 has no control letter, so it never validates",
          "W is read first as a natural person, with the identity letter",
          "T (foreigner without an NIE) is a natural-person kind checked by the identity letter"})
        EXPECT_GT(diferencias[motivo], 0) << motivo;
}

// Each account is twenty digits: four of entity, four of branch, two check digits and ten of
// account.
TEST(UtilesValBancoOracle, AgreesWithStdnumCcc)
{
    Generador g;
    std::vector<std::string> cuentas;
    for (int i = 0; i < 3000; ++i) {
        std::string entidad = g.Cifras(4), cuenta = g.Cifras(10);
        // Six accounts get a zero entity and six others a zero account number, cases that random
        // digits would practically never produce.
        if (i % 500 == 0)
            entidad = "0000";
        if (i % 500 == 1)
            cuenta = "0000000000";
        cuentas.push_back(entidad + g.Cifras(4) + g.Cifras(2) + cuenta);
    }
    KV_REQUIERE_ORACULO(StdnumDisponible(), "python3-stdnum");
    const std::vector<std::string> oraculo = EjecutarOraculo("ccc", kScriptCcc, cuentas);
    ASSERT_EQ(oraculo.size(), cuentas.size());
    int ceros = 0;
    for (std::size_t i = 0; i < cuentas.size(); ++i) {
        const std::string& n = cuentas[i];
        SCOPED_TRACE(n + " stdnum=" + oraculo[i]);
        utiles::clsValBanco b;
        b.strEntidad(n.substr(0, 4));
        b.strSucursal(n.substr(4, 4));
        b.strCuenta(n.substr(10));
        // Expected difference: an entity or an account of all zeros is refused here.
        const bool todoCeros = n.substr(0, 4) == "0000" || n.substr(10) == "0000000000";
        ceros += todoCeros;
        // The drawn check digits are seldom right, so this mostly tests refusal. The same object
        // then gets stdnum's digits and must change its verdict.
        b.strDC(n.substr(8, 2));
        EXPECT_EQ(b.booValidar(), !todoCeros && oraculo[i][0] == '1');
        b.strDC(oraculo[i].substr(1, 2));
        EXPECT_EQ(b.booValidar(), !todoCeros);
    }
    EXPECT_GT(ceros, 0);
}
