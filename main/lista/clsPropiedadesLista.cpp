// The list control's property table and its INI form: numbers in decimal, Booleans as
// "True" or "False"; names compare without case, as the INI's do.
#include "main/lista/clsPropiedadesLista.h"

#include "plataforma/Ini.h"
#include "plataforma/Texto.h"

namespace principal
{

// Built on the first call and never changed afterwards, so the pointers that Buscar hands out into
// it stay valid. Both Valor overloads, booGuardar and Leer all work from this table, so a new row
// here is enough for a property to be stored and read back.
const std::vector<clsPropiedadesLista::Propiedad>& clsPropiedadesLista::Tabla()
{
    // The values from 0x80000000 up are held as positive numbers in a long long: 0x8000000E is
    // 2147483662, whose ten digits just pass the length limit in Leer.
    static const std::vector<Propiedad> tabla{
        {"SmallChange", 1, false},
        {"SelectionMode", 0, false},
        {"ScrollBars", 0, false},
        {"RowsHeight", 225, false},
        {"MousePointer", 0, false},
        {"LargeChange", 1, false},
        {"index", 0, false},
        {"HighLight", 0, false},
        {"ForeColorSel", 0x8000000E, false},
        {"ForeColorFixed", 0x80000012, false},
        {"ForeColor", 0x80000008, false},
        {"FixedRows", 1, false},
        {"FixedCols", 0, false},
        {"Enabled", -1, true},
        {"ColsWidth", 750, false},
        {"WidthLista", 5000, false},
        {"HeightLista", 1700, false},
        {"BackColorSel", 0x8000000D, false},
        {"BackColorFixed", 0x8000000F, false},
        {"BackColor", 0x80000005, false},
        {"Row", 0, false},
        {"Col", 0, false},
        {"ColSel", 0, false},
        {"RowSel", 0, false},
        {"Cols", 7, false},
        {"Rows", 7, false},
        {"VisibleSel", -1, true},
        {"VisibleNReg", -1, true},
        {"VisibleBuscar", -1, true},
        {"VisibleOrdenar", -1, true},
        {"VisibleImprimir", -1, true},
    };
    return tabla;
}

const clsPropiedadesLista::Propiedad* clsPropiedadesLista::Buscar(const std::string& nombre)
{
    for (const auto& p : Tabla())
        if (plataforma::IgualesSinCaso(p.nombre, nombre))
            return &p;
    return nullptr;
}

long long clsPropiedadesLista::Valor(const std::string& nombre) const
{
    const Propiedad* p = Buscar(nombre);
    if (!p)
        return 0;
    // Values are filed under the table's spelling, not the caller's, so "backcolor" and
    // "BackColor" reach the same entry.
    auto it = m_valores.find(p->nombre);
    return it == m_valores.end() ? p->defecto : it->second;
}

bool clsPropiedadesLista::Valor(const std::string& nombre, long long valor)
{
    const Propiedad* p = Buscar(nombre);
    // A refused value leaves the earlier one in place.
    if (!p || (p->booleana && valor != 0 && valor != -1))
        return false;
    m_valores[p->nombre] = valor;
    return true;
}

bool clsPropiedadesLista::booGuardar(const std::string& ini, const std::string& seccion) const
{
    bool ok = !plataforma::Trim(ini).empty();
    for (const auto& p : Tabla()) {
        const long long v = Valor(p.nombre);
        // Left empty, the optional removes the key: RowsHeight at 225 passes nothing, at 300 it
        // passes "300".
        std::optional<std::string> texto;
        if (v != p.defecto)
            texto = p.booleana ? (v ? "True" : "False") : std::to_string(v);
        // The write stands before "&& ok", so one failed key makes the answer false without
        // keeping the remaining keys from being written.
        ok = plataforma::WritePrivateProfileString(seccion, std::string(p.nombre), texto, ini) && ok;
    }
    return ok;
}

// Nothing is reset first: a property without a key in the section keeps the value it has now. A
// bad key adds a warning and the loop goes on with the next one.
std::vector<std::string> clsPropiedadesLista::Leer(const std::string& ini, const std::string& seccion)
{
    std::vector<std::string> avisos;
    if (plataforma::Trim(ini).empty())
        return avisos;
    for (const auto& clave : plataforma::GetPrivateProfileKeyNames(seccion, 32767, ini)) {
        const Propiedad* p = Buscar(clave);
        const std::string texto =
            plataforma::Trim(plataforma::GetPrivateProfileString(seccion, clave, "", 255, ini));
        if (!p) {
            avisos.push_back("Propiedad desconocida de la lista: " + clave);
            continue;
        }
        long long v = 0;
        bool bien = false;
        if (p->booleana) {
            bien = plataforma::IgualesSinCaso(texto, "True") || plataforma::IgualesSinCaso(texto, "False") ||
                   texto == "-1" || texto == "0";
            // The || binds tighter than the ?:, so "True" or "-1" gives -1 and other texts 0; the
            // 0 of a damaged text is never stored, because bien is false.
            v = plataforma::IgualesSinCaso(texto, "True") || texto == "-1" ? -1 : 0;
        } else {
            // One leading minus is taken off for the check only: "-12" is tested as "12" and
            // converted whole, while a lone "-" leaves nothing and is refused.
            const std::string cifras = !texto.empty() && texto[0] == '-' ? texto.substr(1) : texto;
            // Ten digits hold every colour and size; more is damage.
            bien = plataforma::SoloDigitos(cifras) && !cifras.empty() && cifras.size() <= 10;
            if (bien)
                v = std::stoll(texto);
        }
        if (!bien) {
            avisos.push_back("Propiedad de la lista no válida: " + clave + "=" + texto);
            continue;
        }
        m_valores[p->nombre] = v;
    }
    return avisos;
}

} // namespace principal
