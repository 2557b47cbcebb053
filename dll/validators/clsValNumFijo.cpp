// Fixed taxpayer number validator: the control letter comes from the odd and even digit sums
// of "1086" followed by the seven digits.
#include "dll/validators/clsValNumFijo.h"

#include "dll/validators/internal/FormaIdentificador.h"
#include "dll/validators/FuncionesBasicas.h"

#include "plataforma/Texto.h"

namespace utiles
{

namespace
{
// Indexed by a remainder modulo 23, so both the order and the count of letters matter.
constexpr char kLetras[] = "ABCDEFGHYJKLMNXPQRSTUVW";
}

void clsValNumFijo::strValor(const std::string& p_strValor)
{
    try {
        char buf[kBufferIdentificador];
        std::string lento;
        // buf and lento are declared outside this call because the normalised view points into one
        // of them.
        m_objValidacion.strValor(NormalizarIdentificador(p_strValor, m_booAutoFormato, 7, buf, lento));
        if (m_objValidacion.booValor_Cambiado() && m_objValidacion.booValor_Iniciado()) {
            // Cleared before the analysis, so a text that fails can't show the letter or type of
            // the one before.
            m_strLetraControl.clear();
            m_strTipo.clear();
            if (Analizar())
                Validar();
            m_objValidacion.booValor_Cambiado(false);
        }
    } catch (...) {
        // A failed step reports failure through the lowered flags, without a box.
    }
}

bool clsValNumFijo::Analizar()
{
    try {
        if (!m_objValidacion.booValor_Iniciado())
            return false;
        // Ten slots are one more than the longest accepted form, a type plus eight characters.
        const auto t = LeerCaracteres<10>(m_objValidacion.Texto());
        const int inicio = EsDigito(t.c[0]) ? 0 : 1;
        const long resto = t.intLongitud - inicio;
        // What follows the optional type must be seven digits and one control character.
        if (resto != 8) {
            m_objValidacion.intError(resto > 8 ? 1 : 2);
            return false;
        }
        std::string cifras = "1086";
        for (int i = inicio; i < inicio + 7; ++i) {
            // Just the seven digits are checked. The control character may be anything here, so
            // Ñ12345679 is well formed and fails later in Validar.
            if (!EsDigito(t.c[i])) {
                m_objValidacion.intError(5);
                return false;
            }
            cifras += static_cast<char>(t.c[i]);
        }
        int impares = 0, pares = 0;
        // Positions count from the 1 of "1086". For 1234567 the even indexes add up to 25 and the
        // odd ones to 18.
        for (std::size_t i = 0; i < cifras.size(); ++i)
            (i % 2 == 0 ? impares : pares) += cifras[i] - '0';
        // Each sum needs two places: seven zeros give 9 and 6, hence 0906, remainder 9 and letter
        // J, whereas 96 would leave 4 and give E. The sums reach at most 45 and 33, so two places
        // suffice.
        const std::string n = strFB_AlinNumeroDer(std::to_string(impares), 2, "0") +
                              strFB_AlinNumeroDer(std::to_string(pares), 2, "0");
        m_strLetraControl = std::string(1, kLetras[std::stoi(n) % 23]);
        // Takes one character, not one byte, so a type such as Ñ stays whole.
        if (inicio == 1)
            m_strTipo = plataforma::Left(m_objValidacion.Texto(), 1);
        // Raised last, so an exception in any earlier step leaves the text marked as not well
        // formed.
        m_objValidacion.booFormato_Correcto(true);
        return true;
    } catch (...) {
        return false;
    }
}

bool clsValNumFijo::Validar()
{
    try {
        if (!m_objValidacion.booFormato_Correcto())
            return false;
        // Normalising has already raised the case, so a lower-case control letter matches. A
        // mismatch sets no error code.
        if (plataforma::Right(m_objValidacion.Texto(), 1) == m_strLetraControl)
            m_objValidacion.booValor_Correcto(true);
        return booValCorrecto();
    } catch (...) {
        return false;
    }
}

} // namespace utiles
