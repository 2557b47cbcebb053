// Spanish tax identifier validator: the natural-person reading (national identity number
// letter over eight digits, or seven after a kind letter) and the legal-person reading
// (CIF control digit and letter), run in the base state's owner sequence.
#include "dll/utiles/clsValNIF.h"

#include "dll/utiles/FormaIdentificador.h"

#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

namespace utiles
{

namespace
{
// Order matters in both kind lists, since a character's 1-based place becomes m_intMarcaTipo. The
// same number means different kinds in each: 1 is "0" here and "A" in kTiposPJ.
constexpr char kTiposPF[] = "0KLXTMW";
constexpr char kTiposPJ[] = "ABCDEFGHNPQSW";
// Indexed by remainder minus 1, so the "T" of remainder 0 stands last, at index 22.
constexpr char kLetrasNif[] = "RWAGMYFPDXBNJZSQVHLCKET";
// Indexed by the control digit itself: 0 gives "J", 1 gives "A", 9 gives "I".
constexpr char kLetrasCif[] = "JABCDEFGHI";

// 1-based position of a character in a kind list, 0 when absent (a stray byte always is).
int Posicion(std::string_view p_lista, const Caracter& p_c)
{
    return p_c.booTexto ? static_cast<int>(plataforma::InStr(p_lista, p_c.bytes)) : 0;
}

int Posicion(std::string_view p_lista, char p_c)
{
    // The view points at the parameter, so it holds only for the length of this call.
    return Posicion(p_lista, Caracter{std::string_view(&p_c, 1)});
}

// Does no check of its own: callers test EsDigito first, otherwise the result is no digit value.
int Cifra(const Caracter& p_c)
{
    return p_c.bytes[0] - '0';
}
} // namespace

clsValNIF::clsValNIF() = default;

// The marker alone is ambiguous between the two lists, so the family flag must agree. That flag
// also screens out a marker kept from an earlier text, because a wrong length returns before the
// marker is set again.
bool clsValNIF::EsTipo(char p_chr, bool p_booPJ) const
{
    const int pos = Posicion(p_booPJ ? kTiposPJ : kTiposPF, p_chr);
    return pos > 0 && m_intMarcaTipo == pos && (p_booPJ ? booPJ() : booPF());
}

// True for any leading digit, not just "0": AnalizarComoNif files them all under the "0" marker.
bool clsValNIF::booPFNormal() const
{
    return EsTipo('0', false);
}
bool clsValNIF::booPFMenorDeEdad() const
{
    return EsTipo('K', false);
}
bool clsValNIF::booPFResidenteEnExtranjero() const
{
    return EsTipo('L', false);
}
bool clsValNIF::booPFExtranjeroConNie() const
{
    return EsTipo('X', false);
}
bool clsValNIF::booPFExtranjeroConNieNoResidente() const
{
    return EsTipo('M', false);
}
bool clsValNIF::booPFExtranjeroSinNie() const
{
    return EsTipo('T', false);
}
bool clsValNIF::booPFProvisionalKtb() const
{
    return EsTipo('W', false);
}
bool clsValNIF::booPJSociedadAnonima() const
{
    return EsTipo('A', true);
}
bool clsValNIF::booPJSociedadLimitada() const
{
    return EsTipo('B', true);
}
bool clsValNIF::booPJSociedadColectiva() const
{
    return EsTipo('C', true);
}
bool clsValNIF::booPJSociedadComanditaria() const
{
    return EsTipo('D', true);
}
bool clsValNIF::booPJComunidadDeBienes() const
{
    return EsTipo('E', true);
}
bool clsValNIF::booPJSociedadCooperativa() const
{
    return EsTipo('F', true);
}
bool clsValNIF::booPJAsociacion() const
{
    return EsTipo('G', true);
}
bool clsValNIF::booPJComunidadDePropietarios() const
{
    return EsTipo('H', true);
}
bool clsValNIF::booPJEntidadNoResidente() const
{
    return EsTipo('N', true);
}
bool clsValNIF::booPJCorporacionLocal() const
{
    return EsTipo('P', true);
}
bool clsValNIF::booPJOrganismoAutonomo() const
{
    return EsTipo('Q', true);
}
bool clsValNIF::booPJOrganoDeLaAdministracion() const
{
    return EsTipo('S', true);
}
// "W" is in both kind lists and the natural-person reading is tried first, so "W" with seven
// digits comes out as PF unless the text was given through strValorCIF.
bool clsValNIF::booPJProvisionalKtb() const
{
    return EsTipo('W', true);
}

// The kinds "P", "Q" and "S", for which Validar refuses the control digit and takes just the
// letter.
bool clsValNIF::booPJOrganismoEstatalLocal() const
{
    return booPJCorporacionLocal() || booPJOrganismoAutonomo() || booPJOrganoDeLaAdministracion();
}

// The setting changes what counts as correct, so a text already held is read again at once. That
// reading uses Modo::Cualquiera, whatever mode the text first came in with.
void clsValNIF::booDesconocido(const bool& p_booDesconocido)
{
    if (p_booDesconocido == m_booDesconocido)
        return;
    m_booDesconocido = p_booDesconocido;
    if (m_objValidacion.booValor_Iniciado()) {
        m_objValidacion.booValor_Cambiado(true);
        // A local copy, because the text is passed on as a view while the validator holding it is
        // being assigned.
        const std::string held = m_objValidacion.strValor();
        Asignar_Valor(held, Modo::Cualquiera);
    }
}

// Answers the computed letter, not the typed one, so it is available even when the typed control
// is wrong. Empty when no letter was computed.
std::string clsValNIF::strLetra_Control() const
{
    if (!booFmt_Correcto() || m_chrLetra_Control == 0)
        return {};
    return std::string(1, m_chrLetra_Control);
}

// Stays empty for natural persons, whose reading computes no digit, and for legal persons of kind
// "N".
std::string clsValNIF::strDigito_Control() const
{
    if (!booFmt_Correcto() || m_chrDigito_Control == 0)
        return {};
    return std::string(1, m_chrDigito_Control);
}

bool clsValNIF::LongitudCorrecta(long p_lngLongitud)
{
    if (p_lngLongitud != 9)
        m_objValidacion.intError(p_lngLongitud > 9 ? 1 : 2);
    return p_lngLongitud == 9;
}

void clsValNIF::Fallo(const plataforma::ErrorVB& p_err)
{
    m_objValidacion.intError(static_cast<int16_t>(p_err.Number()));
}

// Every setter ends here. The text is normalized and stored, then Analizar settles the form and
// the family, and Validar compares the last character with the computed control, but only if the
// form was accepted.
void clsValNIF::Asignar_Valor(std::string_view p_strValor, Modo p_modo)
{
    AtraparValidador(
        "[ValNif] Asignar_Valor", false,
        [&]() -> bool {
            // Automatic formatting is held back while unknown identifiers are accepted, even if
            // booAutoFormato is on.
            m_objValidacion.Asignar(
                NormalizarIdentificador(p_strValor, !m_booDesconocido && m_booAutoFormato, 8), [&] {
                    // Cleared before each reading because the readers write these just on success;
                    // otherwise a number without a control letter would keep the previous one's.
                    m_booPF = false;
                    m_booPJ = false;
                    m_chrLetra_Control = 0;
                    m_chrDigito_Control = 0;
                    if (Analizar(p_modo))
                        Validar(p_modo);
                });
            return true;
        },
        [this](const plataforma::ErrorVB& e) { Fallo(e); });
}

bool clsValNIF::Analizar(Modo p_modo)
{
    return AtraparValidador<bool>(
        "[ValNif] Analizar", false,
        [&]() -> bool {
            if (!m_objValidacion.booValor_Iniciado())
                return false;
            // The legal-person reading is a fallback for form only: "B12345674" fails here on its
            // kind and goes on to it, but a well-formed NIF with a wrong letter does not.
            if (p_modo != Modo::CIF && AnalizarComoNif()) {
                m_objValidacion.booFormato_Correcto(true);
                m_booPF = true;
            } else if (p_modo != Modo::NIF && AnalizarComoCif()) {
                m_objValidacion.booFormato_Correcto(true);
                m_booPJ = true;
            }
            // Any text is accepted then, but bytes that are no text are no identifier at all.
            if (m_booDesconocido && plataforma::utf8::Valido(m_objValidacion.Texto()))
                m_objValidacion.booFormato_Correcto(true);
            return booFmt_Correcto();
        },
        [this](const plataforma::ErrorVB& e) { Fallo(e); });
}

bool clsValNIF::AnalizarComoNif()
{
    return AtraparValidador<bool>(
        "[ValNif] AnalizarComoNif", false,
        [&]() -> bool {
            const auto t = LeerCaracteres<9>(m_objValidacion.Texto());
            if (!LongitudCorrecta(t.intLongitud))
                return false;
            const bool digito = t.c[0].EsDigito();
            // A leading digit belongs to the number, which then has eight digits; a kind letter is
            // left out of it and seven remain.
            m_intMarcaTipo = digito ? Posicion(kTiposPF, '0') : Posicion(kTiposPF, t.c[0]);
            if (m_intMarcaTipo == 0) {
                m_objValidacion.intError(4);
                return false;
            }
            long n = 0;
            for (int i = digito ? 0 : 1; i < 8; ++i) {
                if (!t.c[i].EsDigito()) {
                    m_objValidacion.intError(5);
                    return false;
                }
                n = n * 10 + Cifra(t.c[i]);
            }
            // n = 1 has no control letter, so such an identifier never validates.
            if (n != 1) {
                // Remainder 0 becomes 23 to keep the index within 0 to 22. For 12345678 the
                // remainder is 14, index 13, letter "Z".
                const long r = n % 23 == 0 ? 23 : n % 23;
                m_chrLetra_Control = kLetrasNif[r - 1];
            }
            return true;
        },
        [this](const plataforma::ErrorVB& e) { Fallo(e); });
}

bool clsValNIF::AnalizarComoCif()
{
    return AtraparValidador<bool>(
        "[ValNif] AnalizarComoCif", false,
        [&]() -> bool {
            const auto t = LeerCaracteres<9>(m_objValidacion.Texto());
            if (!LongitudCorrecta(t.intLongitud))
                return false;
            // Tested before the kind lookup so that a leading digit gets its own error 3 rather
            // than the 4 of an unlisted letter.
            if (t.c[0].EsDigito()) {
                m_objValidacion.intError(3);
                return false;
            }
            m_intMarcaTipo = Posicion(kTiposPJ, t.c[0]);
            if (m_intMarcaTipo == 0) {
                m_objValidacion.intError(4);
                return false;
            }
            int suma = 0;
            for (int i = 1; i < 8; ++i) {
                if (!t.c[i].EsDigito()) {
                    m_objValidacion.intError(5);
                    return false;
                }
                const int d = Cifra(t.c[i]);
                // Odd positions are doubled and the digits of the product added; even ones count
                // as they are. For 1234567: 2+2+6+4+1+6+5 = 26.
                suma += (i % 2 == 1) ? (2 * d) / 10 + (2 * d) % 10 : d;
            }
            // The distance to the next ten, with a full ten folded to 0 so it stays one digit and
            // a valid index. A sum of 26 gives 4, hence digit "4" or letter "D".
            const int c = suma % 10 == 0 ? 0 : 10 - suma % 10;
            // With no digit stored, an "N" identifier can be confirmed by its letter alone.
            if (!(t.c[0] == "N"))
                m_chrDigito_Control = static_cast<char>('0' + c);
            m_chrLetra_Control = kLetrasCif[c];
            return true;
        },
        [this](const plataforma::ErrorVB& e) { Fallo(e); });
}

bool clsValNIF::Validar(Modo p_modo)
{
    return AtraparValidador<bool>(
        "[ValNif] Validar", false,
        [&]() -> bool {
            const auto t = LeerCaracteres<9>(m_objValidacion.Texto());
            if (t.intLongitud == 0)
                return false;
            const auto igual = [&](char control) {
                // A control of 0 means none was computed and matches nothing. The length limit
                // keeps the index inside the nine characters read.
                return control != 0 && t.intLongitud <= 9 &&
                       t.c[t.intLongitud - 1] == std::string_view(&control, 1);
            };
            if (p_modo != Modo::CIF && booPF() && igual(m_chrLetra_Control))
                m_objValidacion.booValor_Correcto(true);
            if (p_modo != Modo::NIF && booPJ()) {
                // Either control will do for most kinds: "B12345674" and "B1234567D" both pass.
                // "P12345674" fails while "P1234567D" passes.
                if (igual(m_chrDigito_Control) && !booPJOrganismoEstatalLocal())
                    m_objValidacion.booValor_Correcto(true);
                else if (igual(m_chrLetra_Control))
                    m_objValidacion.booValor_Correcto(true);
            }
            // Overrides a failed control check, but an empty text has already returned above and
            // is not accepted.
            if (m_booDesconocido && plataforma::utf8::Valido(m_objValidacion.Texto()))
                m_objValidacion.booValor_Correcto(true);
            return booVal_Correcto();
        },
        [this](const plataforma::ErrorVB& e) { Fallo(e); });
}

} // namespace utiles
