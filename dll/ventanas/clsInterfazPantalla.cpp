// The transfer along a screen's bindings. Each binding's format is completed afresh from the
// property's definition at every transfer, so the loaded records never change.
#include "dll/ventanas/clsInterfazPantalla.h"

#include "dll/conversiones/FuncConversionYColecciones.h"
#include "dll/ventanas/B_Controles.h"
#include "dll/ventanas/clsFormato.h"
#include "dll/ventanas/clsGestorPantallas.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

namespace ventanas
{

using plataforma::Coleccion;
using plataforma::Trim;
using plataforma::UCase;

namespace
{

// A position beyond the end of the row reads as empty, so a row with fewer columns does not raise
// an error here.
std::string Celda(const Coleccion& fila, long i)
{
    return i <= fila.Count() ? fila.Item(i).CStr() : std::string();
}

int32_t Indice(const std::string& texto)
{
    return plataforma::CLng(plataforma::Val(texto));
}

} // namespace

// Fills in what the named format leaves open. Zero length or decimals mean "not given" and are
// taken from the property; other values of the format win. With a NUMERO format of length 0 and
// decimals 0, on a property of 8 digits and 2 decimals, the result is 2 decimals, length 9 and a
// maximum of 8 digits.
void clsInterfazPantalla::CompletarFormato(const std::string& p_strFormato, const std::string& p_strObjeto,
                                           const std::string& p_strPropiedad,
                                           moldes::clsgestorObjetos& p_GestorObjetos, clsFormato& p_Fto)
{
    if (!p_strFormato.empty()) {
        if (GestorPantallas)
            GestorPantallas->CopiarFormato(p_strFormato, p_Fto);
        // The decimals must be settled before the length, because the length below grows by one
        // when there are decimals.
        if (p_Fto.lngDecimales == 0)
            p_Fto.lngDecimales = p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad);
        if (p_Fto.lngLongitud == 0) {
            p_Fto.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad);
            // The text may be one character longer than the count of digits. An amount whose
            // LONGITUD was 0 does not come this way, since it was given 21 when loaded.
            if (p_Fto.strFormatoGenerico == "NUMERO" && p_Fto.lngDecimales > 0)
                ++p_Fto.lngLongitud;
        }
        // Taken from the property even when the format sets its own length, so the two limits can
        // differ: an amount can have length 21 and far fewer digits.
        p_Fto.lngNumeroMaximoDigitos =
            (p_Fto.strFormatoGenerico == "NUMERO" || p_Fto.strFormatoGenerico == "IMPORTE")
                ? p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad)
                : 0;
    } else {
        // Without a format the generic kind stays empty and the flags keep their defaults: signed,
        // any character accepted, no digit maximum.
        p_Fto.lngLongitud = p_GestorObjetos.lngNumero(p_strObjeto, p_strPropiedad);
        p_Fto.lngDecimales = p_GestorObjetos.intDecimales(p_strObjeto, p_strPropiedad);
    }
}

// One loop serves the five modes. PAN_INI prepares controls and needs no values; MEM_PAN and
// PAN_MEM need both window and values; MEM_GRID and MEM_LIST need values but no window. A binding
// that fails does not stop the ones after it, and the result is true just when none failed.
bool clsInterfazPantalla::Transferir(QWidget* p_Form, Coleccion* p_Valores,
                                     moldes::clsgestorObjetos& p_GestorObjetos, Modo p_Modo,
                                     std::string& p_strLinea, const std::string& p_strIdioma,
                                     Coleccion* p_colLista)
{
    bool fallo = false;
    bool primero = true;
    p_strLinea.clear();
    for (long i = 1; i <= Controles.Count(); ++i) {
        auto fila = Controles.Item(i).Como<Coleccion>();
        const std::string control = Celda(*fila, 4);
        const int32_t indice = Indice(Celda(*fila, 5));
        const std::string objeto = Celda(*fila, 2);
        const std::string propiedad = Celda(*fila, 3);
        const std::string tipo = Celda(*fila, 6);
        const std::string formato = Celda(*fila, 7);
        const std::string alineacion = Celda(*fila, 8);
        // A new record for each binding, so nothing of the previous format carries over.
        clsFormato fto;
        CompletarFormato(formato, objeto, propiedad, p_GestorObjetos, fto);

        QObject* ctl = nullptr;
        if (p_Modo == Modo::PAN_INI || p_Modo == Modo::MEM_PAN || p_Modo == Modo::PAN_MEM) {
            if (!booAsignarControl(p_Form, control, indice, tipo, ctl)) {
                fallo = true;
                // Without a control there is nothing to transfer, so the binding is skipped. The
                // grid and list modes do not enter this block, so their one text per binding is
                // unaffected.
                continue;
            }
        }
        std::string texto;
        // The guard is around a single binding, so an error in one turns into a failure of that
        // one and the loop goes on.
        const bool ok = plataforma::Atrapar("Transferencia", [&] {
            switch (p_Modo) {
            case Modo::PAN_INI:
                InicializarControl(ctl, tipo, alineacion, fto.strFormatoGenerico, fto.booSigno,
                                   fto.booMayusculas, fto.lngLongitud,
                                   p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma),
                                   fto.lngDecimales, fto.lngNumeroMaximoDigitos, fto.booCualquierCaracter,
                                   fto.booAlfabeticos, fto.booDigitos, fto.booEspacios,
                                   fto.strOtrosCaracteres, fto.strProhibidos);
                break;
            case Modo::MEM_PAN:
            case Modo::MEM_GRID:
            case Modo::MEM_LIST: {
                // The values are nested: the object name leads to its instance, and the property
                // name to the value inside it.
                auto instancia = p_Valores->Item(objeto).Como<Coleccion>();
                // Raised as an error so that the surrounding guard reports it and marks the
                // binding as failed.
                if (!instancia)
                    plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
                const plataforma::Variant& valor = instancia->Item(propiedad);
                texto = conversiones::strValorMEM_PAN(valor, fto.lngLongitud, fto.lngDecimales,
                                                      fto.booMostrarCero, fto.strFormatoGenerico == "CODIGO",
                                                      fto.booSeparadoresMiles, fto.strFormatoGenerico,
                                                      fto.booCerosIZQ, fto.booCerosDER);
                if (p_Modo == Modo::MEM_PAN)
                    AsignarValorControl(ctl, tipo, texto);
                else if (p_Modo == Modo::MEM_LIST && p_colLista)
                    p_colLista->Add(texto);
                break;
            }
            case Modo::PAN_MEM: {
                auto instancia = p_Valores->Item(objeto).Como<Coleccion>();
                if (!instancia)
                    plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
                instancia->Item(propiedad); // a missing property fails here, before the control is read
                RecuperarValorControl(ctl, tipo, texto);
                // The memory type comes from the property's definition and decides both the length
                // check and the conversion.
                const std::string memoria = p_GestorObjetos.strTipoMemoria(objeto, propiedad);
                const std::string tecleado = Trim(texto);
                plataforma::Variant valor;
                // The length check applies to text properties with a known length, but not to
                // dates or times. It counts characters and not bytes: "España" is 6 characters
                // though it takes 7 bytes in UTF-8. Outer blanks are not counted.
                if (memoria == "STR" && fto.strFormatoGenerico != "FECHA" &&
                    fto.strFormatoGenerico != "HORA" && fto.lngLongitud > 0 &&
                    plataforma::utf8::Caracteres(tecleado) > fto.lngLongitud) {
                    // valor stays empty after this message, which sends the binding into the
                    // refusal branch below without trying the conversion.
                    plataforma::MsgBox("El texto '" + tecleado + "' es más largo que los " +
                                           std::to_string(fto.lngLongitud) + " caracteres del campo '" +
                                           p_GestorObjetos.strDescripcion(objeto, propiedad, p_strIdioma) +
                                           "'",
                                       plataforma::vbInformation, "PAN->MEM");
                } else {
                    // The conversion gets the text as read from the control, not the trimmed copy
                    // used for the length check.
                    valor =
                        conversiones::varValorPAN_MEM(texto, memoria, fto.lngLongitud, fto.lngDecimales,
                                                      fto.strFormatoGenerico, fto.booPuntoComa, fto.booSigno);
                }
                if (valor.IsEmpty()) {
                    // Refused by the conversion, which said why: the user corrects it where it is.
                    if (auto* w = qobject_cast<QWidget*>(ctl))
                        w->setFocus();
                    // Set by hand because this refusal is not an error: the guarded block ends
                    // normally and ok would be true.
                    fallo = true;
                    break;
                }
                // Stored at once, binding by binding. When a later one is refused, the values
                // accepted before it are already in memory, so a false result does not mean that
                // p_Valores is unchanged.
                p_GestorObjetos.AsignarValor(objeto, propiedad, valor, *instancia);
                break;
            }
            }
        });
        // The text is dropped because the error may have come after it was filled.
        if (!ok) {
            fallo = true;
            texto.clear();
        }
        // The grid and the list expect one text per binding, also for a binding that failed.
        if (p_Modo == Modo::MEM_GRID) {
            // Tabs go between cells, not after them. Three bindings with the second failing give
            // "A", tab, tab, "C", so the columns stay aligned. Testing p_strLinea for emptiness
            // instead would lose a tab when the first cell is empty.
            if (!primero)
                p_strLinea += '\t';
            p_strLinea += texto;
        } else if (p_Modo == Modo::MEM_LIST && !ok && p_colLista) {
            p_colLista->Add(std::string());
        }
        primero = false;
    }
    return !fallo;
}

// Returns one tab-separated line for the values given. The overall result is dropped: a failed
// cell shows up as an empty one. The manager argument is not used, as formats come through the
// screen's own GestorPantallas.
std::string clsInterfazPantalla::strMEM_GRID(Coleccion& p_Valores, moldes::clsgestorObjetos& p_GestorObjetos,
                                             clsGestorPantallas*, const std::string& p_strIdioma)
{
    std::string linea;
    Transferir(nullptr, &p_Valores, p_GestorObjetos, Modo::MEM_GRID, linea, p_strIdioma, nullptr);
    return linea;
}

// Appends one text per binding to p_colValoresListado, without emptying it first; with a null
// collection nothing is delivered. The manager argument is not used here either.
void clsInterfazPantalla::MEM_LIST(Coleccion& p_Valores, moldes::clsgestorObjetos& p_GestorObjetos,
                                   clsGestorPantallas*, const std::string& p_strIdioma,
                                   Coleccion* p_colValoresListado)
{
    std::string linea;
    Transferir(nullptr, &p_Valores, p_GestorObjetos, Modo::MEM_LIST, linea, p_strIdioma, p_colValoresListado);
}

// Passes no values, which is sound because the PAN_INI case does not touch them.
bool clsInterfazPantalla::booPAN_INI(QWidget* p_Form, moldes::clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma)
{
    // Transferir requires a line to write to, though it fills it in grid mode alone; here it is
    // discarded.
    std::string linea;
    return Transferir(p_Form, nullptr, p_GestorObjetos, Modo::PAN_INI, linea, p_strIdioma, nullptr);
}

// Shows the values on the window. Controls whose binding fails keep their former content unless
// the error came while writing them.
bool clsInterfazPantalla::booMEM_PAN(QWidget* p_Form, Coleccion& p_Valores,
                                     moldes::clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma)
{
    std::string linea;
    return Transferir(p_Form, &p_Valores, p_GestorObjetos, Modo::MEM_PAN, linea, p_strIdioma, nullptr);
}

// Reads the window into p_Valores. On refusals the focus ends on the last refused control that
// takes it, since each one sets it in turn.
bool clsInterfazPantalla::booPAN_MEM(QWidget* p_Form, Coleccion& p_Valores,
                                     moldes::clsgestorObjetos& p_GestorObjetos,
                                     const std::string& p_strIdioma)
{
    std::string linea;
    return Transferir(p_Form, &p_Valores, p_GestorObjetos, Modo::PAN_MEM, linea, p_strIdioma, nullptr);
}

// Finds the binding by object and property, then its control on the window. If the binding does
// not exist the result is false and p_Control is not written, so callers should set it to null
// beforehand.
bool clsInterfazPantalla::booObtenerControl(QWidget* p_Form, const std::string& p_strObjeto,
                                            const std::string& p_strPropiedad, QObject*& p_Control)
{
    Coleccion fila;
    if (!plataforma::Atrapar("Obtener Control", [&] {
            // Without a manager the key is built on the spot. Both forms must match the one used
            // when the bindings were loaded.
            const std::string clave =
                GestorPantallas ? GestorPantallas->strClaveCampoInterfaz(p_strObjeto, p_strPropiedad)
                                : UCase(Trim(p_strObjeto)) + "_" + UCase(Trim(p_strPropiedad));
            // The row is copied out so that the cells can be read after the guarded block.
            fila = *Controles.Item(clave).Como<Coleccion>();
        }))
        return false;
    // Uses the same three cells as Transferir, so a search and a transfer resolve a binding to its
    // control in the same way.
    return booAsignarControl(p_Form, Celda(fila, 4), Indice(Celda(fila, 5)), Celda(fila, 6), p_Control);
}

} // namespace ventanas
