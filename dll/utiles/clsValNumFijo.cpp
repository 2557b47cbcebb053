// Fixed taxpayer number validator: the control letter comes from the odd and even digit sums
// of "1086" followed by the seven digits.
#include "dll/utiles/clsValNumFijo.h"

#include "dll/utiles/FormaIdentificador.h"
#include "dll/utiles/FuncionesBasicas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace utiles
{

namespace
{
constexpr char kLetras[] = "ABCDEFGHYJKLMNXPQRSTUVW";
}

void clsValNumFijo::strValor(const std::string& p_strValor)
{
    // A failed step reports failure through the lowered flags, without a box.
    plataforma::Callar(false, [&] {
        m_objValidacion.Asignar(NormalizarIdentificador(p_strValor, m_booAutoFormato, 7), [this] {
            m_strLetraControl.clear();
            m_strTipo.clear();
            if (Analizar())
                Validar();
        });
        return true;
    });
}

bool clsValNumFijo::Analizar()
{
    // A failed step reports failure through the lowered flags, without a box.
    return plataforma::Callar<bool>(false, [&]() -> bool {
        if (!m_objValidacion.booValor_Iniciado())
            return false;
        const auto t = LeerCaracteres<10>(m_objValidacion.Texto());
        // A byte that is no text is no type character: it stands where a digit must.
        const int inicio = t.c[0].EsDigito() || !t.c[0].booTexto ? 0 : 1;
        const long resto = t.intLongitud - inicio;
        if (resto != 8) {
            m_objValidacion.intError(resto > 8 ? 1 : 2);
            return false;
        }
        std::string cifras = "1086";
        for (int i = inicio; i < inicio + 7; ++i) {
            if (!t.c[i].EsDigito()) {
                m_objValidacion.intError(5);
                return false;
            }
            cifras += t.c[i].bytes;
        }
        int impares = 0, pares = 0;
        for (std::size_t i = 0; i < cifras.size(); ++i)
            (i % 2 == 0 ? impares : pares) += cifras[i] - '0';
        const std::string n = strFB_AlinNumeroDer(std::to_string(impares), 2, "0") +
                              strFB_AlinNumeroDer(std::to_string(pares), 2, "0");
        m_strLetraControl = std::string(1, kLetras[std::stoi(n) % 23]);
        if (inicio == 1)
            m_strTipo = plataforma::Left(m_objValidacion.Texto(), 1);
        m_objValidacion.booFormato_Correcto(true);
        return true;
    });
}

bool clsValNumFijo::Validar()
{
    // A failed step reports failure through the lowered flags, without a box.
    return plataforma::Callar<bool>(false, [&]() -> bool {
        if (!m_objValidacion.booFormato_Correcto())
            return false;
        if (plataforma::Right(m_objValidacion.Texto(), 1) == m_strLetraControl)
            m_objValidacion.booValor_Correcto(true);
        return booValCorrecto();
    });
}

} // namespace utiles
