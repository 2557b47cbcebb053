// Texts of error items come from the code list "ERRORES" and the object definitions; the box
// titles follow the language.
#include "main/arranque/MostrarErrores.h"

#include "main/arranque/VarGlobal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Trim;

// Walks the error collection in order, showing one box per item and deciding after each whether to
// go on. An item is itself a collection, either a free text marked "MSG" or a coded error whose
// text comes from the list "ERRORES" and is then extended with a field description and extra text.
// The walk ends early on a No to a warning, or at the first item that names a field when focus is
// allowed; the items after it are not shown.
void MostrarErrores::MostrarMensajesError(Coleccion& p_colErrores, const std::string& p_strIdioma,
                                          QWidget* p_Form, const std::string& p_strInterfaz,
                                          bool p_booSinFoco, bool& p_booContinuar)
{
    auto& g = VarGlobal::Global();
    const std::string grave = p_strIdioma == "C" ? "ERROR" : "AKATSA";
    const std::string aviso = p_strIdioma == "C" ? "AVISO" : "OHARRA";
    const std::string campo = p_strIdioma == "E" ? "DES_EUS" : "DES_CAS";
    for (long i = 1; i <= p_colErrores.Count(); ++i) {
        auto item = p_colErrores.Item(i).Como<Coleccion>();
        if (!item)
            continue;
        // An unkeyed first part holding "MSG" marks the free text; coded items are read by key.
        if (item->Count() == 2 && item->Clave(1).empty() && item->Item(1).CStr() == "MSG") {
            plataforma::MsgBox(item->Item(2).CStr(), plataforma::vbInformation, grave);
            continue;
        }
        std::string texto, objeto, cmp1;
        // An item whose TIP cannot be read stays serious, so it is shown without the question.
        bool esGrave = true;
        // A part that cannot be built is reported and the item is shown with what could be.
        auto parte = [&](auto&& cuerpo) { plataforma::Atrapar("Mostrar mensaje de error", cuerpo); };
        parte([&] {
            // A COD of 12 is looked up as "K_12".
            auto lista = g.gcolListas->Item("ERRORES").Como<Coleccion>();
            texto = lista->Item("K_" + item->Item("COD").CStr()).Como<Coleccion>()->Item(campo).CStr();
        });
        parte([&] { objeto = item->Item("OBJ").CStr(); });
        parte([&] {
            // Uses the object name read in the step before, so the order of these parts matters.
            const std::string cmp2 = Trim(item->Item("CMP2").CStr());
            if (!cmp2.empty())
                texto += ": " + g.gobjManejadorObjetos->strDescripcion(objeto, cmp2, p_strIdioma);
        });
        // CMP3 is optional: Buscar is tested for null, so its absence is not reported as an error.
        if (const plataforma::Variant* cmp3 = item->Buscar("CMP3"); cmp3 && !Trim(cmp3->CStr()).empty())
            texto += " " + Trim(cmp3->CStr());
        parte([&] { esGrave = plataforma::UCase(Trim(item->Item("TIP").CStr())) == "GRAVE"; });
        if (esGrave) {
            plataforma::MsgBox(texto, plataforma::vbInformation, grave);
        } else if (plataforma::MsgBox(texto, plataforma::vbInformation | plataforma::vbYesNo, aviso) ==
                   plataforma::vbNo) {
            p_booContinuar = false;
            return;
        }
        parte([&] { cmp1 = item->Item("CMP1").CStr(); });
        // With p_booSinFoco set, the walk goes on to the next item instead of stopping at the
        // field.
        if (!cmp1.empty() && !p_booSinFoco) {
            if (g.gobjGestorPantallas)
                g.gobjGestorPantallas->Enfocar(objeto, cmp1, p_Form, p_strInterfaz);
            return;
        }
    }
}

} // namespace principal
