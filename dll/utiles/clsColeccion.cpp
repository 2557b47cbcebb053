// Keyed collection with key and position look-ups: items, their keys in item order, and the
// position of each keyed item, kept in step on every removal.
#include "dll/utiles/clsColeccion.h"

#include "dll/utiles/FuncionesBasicas.h"

#include "plataforma/Atrapar.h"

namespace utiles
{

void clsColeccion::Crear()
{
    if (!m_colItems) {
        m_colItems = std::make_unique<plataforma::Coleccion>();
        m_colClaves = std::make_unique<plataforma::Coleccion>();
        m_colPosiciones = std::make_unique<plataforma::Coleccion>();
    }
}

void clsColeccion::Add(plataforma::Variant& p_varItem, const std::string& p_strClave)
{
    // The collection never passes a failure on: the member ends with its empty result.
    plataforma::Callar<bool>(false, [&]() -> bool {
        Crear();
        if (booFB_StrVacio(p_strClave)) {
            m_colItems->Add(p_varItem);
            m_colClaves->Add(std::string());
            return true;
        }
        if (m_colPosiciones->Existe(p_strClave))
            return true;
        m_colItems->Add(p_varItem, p_strClave);
        m_colClaves->Add(p_strClave);
        m_colPosiciones->Add(static_cast<int32_t>(m_colItems->Count()), p_strClave);
        return true;
    });
}

std::vector<plataforma::Variant> clsColeccion::NewEnum() const
{
    // The collection never passes a failure on: the member ends with its empty result.
    return plataforma::Callar<std::vector<plataforma::Variant>>(
        std::vector<plataforma::Variant>{}, [&]() -> std::vector<plataforma::Variant> {
            if (m_colItems)
                return std::vector<plataforma::Variant>(m_colItems->begin(), m_colItems->end());
            return std::vector<plataforma::Variant>{};
        });
}

long clsColeccion::Posicion(const plataforma::Variant& p_varClave) const
{
    if (!m_colItems)
        return 0;
    long pos = 0;
    if (const std::string* clave = p_varClave.SiTexto()) {
        const plataforma::Variant* v = m_colPosiciones->Buscar(*clave);
        pos = v ? v->CLng() : 0;
    } else {
        pos = p_varClave.CLng();
    }
    return pos >= 1 && pos <= m_colItems->Count() ? pos : 0;
}

void clsColeccion::Remove(plataforma::Variant& p_varClave)
{
    // The collection never passes a failure on: the member ends with its empty result.
    plataforma::Callar<bool>(false, [&]() -> bool {
        const long pos = Posicion(p_varClave);
        if (pos == 0)
            return true;
        const std::string clave = m_colClaves->Item(pos).CStr();
        m_colItems->Remove(pos);
        m_colClaves->Remove(pos);
        if (!clave.empty())
            m_colPosiciones->Remove(std::string_view(clave));
        for (long i = pos; i <= m_colClaves->Count(); ++i) {
            const std::string otra = m_colClaves->Item(i).CStr();
            if (!otra.empty())
                m_colPosiciones->Item(std::string_view(otra)) = static_cast<int32_t>(i);
        }
        return true;
    });
}

plataforma::Variant clsColeccion::Item(plataforma::Variant& p_varClave) const
{
    // The collection never passes a failure on: the member ends with its empty result.
    return plataforma::Callar<plataforma::Variant>(plataforma::Variant{}, [&]() -> plataforma::Variant {
        const long pos = Posicion(p_varClave);
        if (pos != 0)
            return m_colItems->Item(pos);
        return plataforma::Variant{};
    });
}

std::string clsColeccion::strClave(int32_t p_lngIndice) const
{
    // The collection never passes a failure on: the member ends with its empty result.
    return plataforma::Callar<std::string>(std::string{}, [&]() -> std::string {
        if (m_colClaves && p_lngIndice >= 1 && p_lngIndice <= m_colClaves->Count())
            return m_colClaves->Item(static_cast<long>(p_lngIndice)).CStr();
        return std::string{};
    });
}

int32_t clsColeccion::lngIndice(const std::string& p_strClave) const
{
    // The collection never passes a failure on: the member ends with its empty result.
    return plataforma::Callar<int32_t>(0, [&]() -> int32_t {
        if (m_colPosiciones && !p_strClave.empty())
            if (const plataforma::Variant* v = m_colPosiciones->Buscar(p_strClave))
                return v->CLng();
        return 0;
    });
}

int32_t clsColeccion::lngCount() const
{
    return m_colItems ? static_cast<int32_t>(m_colItems->Count()) : 0;
}

void clsColeccion::Clear()
{
    m_colItems.reset();
    m_colClaves.reset();
    m_colPosiciones.reset();
}

} // namespace utiles
