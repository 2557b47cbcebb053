// A group of the error tree.
#include "dll/entrega/clsGrupoErrores.h"

#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Texto.h"

namespace entrega
{

using namespace plataforma;

// Keeps one group of the error tree and counts the errors of its whole subtree. Children are held
// as keys rather than pointers, so the count looks each key up in the tree collection that the
// caller passes in. The key setters and the removal of a child all trim and upper-case, so that
// the same key written differently still matches.
PColeccion clsGrupoErrores::colHijos() const
{
    if (!m_colHijos)
        m_colHijos = NuevaColeccion();
    return m_colHijos;
}

PColeccion clsGrupoErrores::colErrores() const
{
    if (!m_colErrores)
        m_colErrores = NuevaColeccion();
    return m_colErrores;
}

void clsGrupoErrores::strClave(const std::string& p_strClave)
{
    m_strClave = UCase(Trim(p_strClave));
}

void clsGrupoErrores::strClavePadre(const std::string& p_strClave)
{
    m_strClavePadre = UCase(Trim(p_strClave));
}

void clsGrupoErrores::colHijos(PColeccion p_col)
{
    m_colHijos = p_col ? std::move(p_col) : NuevaColeccion();
}

void clsGrupoErrores::colErrores(PColeccion p_col)
{
    m_colErrores = p_col ? std::move(p_col) : NuevaColeccion();
}

int16_t clsGrupoErrores::intImagen() const
{
    // Case and outer blanks do not matter: " error " gives 1.
    const std::string tipo = UCase(Trim(m_strTipoGrupo));
    if (tipo == "INFORMATIVO")
        return 3;
    if (tipo == "GRUPO")
        return 2;
    if (tipo == "ERROR")
        return 1;
    return 0;
}

void clsGrupoErrores::AgregarError(const std::string& p_strMensaje, const std::string& p_strCampo,
                                   const std::string& p_strValor)
{
    // Failures are passed over: an entry that cannot be stored is simply not shown.
    Callar(false, [&] {
        // The order is fixed: readers take description, field and value by positions 1, 2 and 3.
        auto entrada = NuevaColeccion();
        entrada->Add(Variant(Trim(p_strMensaje)));
        entrada->Add(Variant(Trim(p_strCampo)));
        entrada->Add(Variant(Trim(p_strValor)));
        colErrores()->Add(Variant(entrada));
        return true;
    });
}

int32_t clsGrupoErrores::lngNumeroErrores(const Coleccion& p_colErrores) const
{
    return Atrapar("lngNumeroErrores", int32_t{0}, [&] {
        // The members are read directly, not through the getters, so that counting does not create
        // empty collections.
        int32_t total = m_colErrores ? static_cast<int32_t>(m_colErrores->Count()) : 0;
        if (!m_colHijos)
            return total;
        for (const Variant& clave : *m_colHijos) {
            // An item of another type ends the count for this group: its own entries are dropped
            // too, so 2 entries and one such child give 0, not 2.
            const auto hijo = p_colErrores.Item(clave.CStr()).Como<clsGrupoErrores>();
            if (!hijo)
                Lanzar(errTiposNoCoinciden);
            // A failure below is shown there and counts as 0 for that child.
            total += hijo->lngNumeroErrores(p_colErrores);
        }
        return total;
    });
}

void clsGrupoErrores::EliminarHijo(const std::string& p_strClave)
{
    Atrapar("Eliminar Hijo", [&] { colHijos()->Remove(UCase(Trim(p_strClave))); });
}

} // namespace entrega
