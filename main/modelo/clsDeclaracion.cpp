// The declaration entity.
#include "main/modelo/clsDeclaracion.h"

#include "dll/deposito/Cursor.h"
#include "dll/sentencias/FuncConversionSQL.h"
#include "main/modelo/Globales.h"
#include "main/modelo/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

namespace
{
// Moves a declaration between its bag in memory and the database, validates it and works out its
// totals. A bag carries DECLARACION beside DECLARANTE, whose NIF completes the key made with
// exercise and period. Operations are counted and added by SumaOperaciones, either from its own
// query or from amounts a caller passes one by one; rectifications come from the relation that the
// model puts in the bag. Work runs inside Atrapar, so an error comes back as false.
const char* const TituloTotales = "Obtener totales e importes de la declaración";
}

clsDeclaracion::clsDeclaracion() : clsEntidad917("DECLARACION"), m_objModelo(std::make_unique<clsModelo917>())
{
}

// Defined here, where clsModelo917 is a complete type, because the unique_ptr needs that to delete
// it.
clsDeclaracion::~clsDeclaracion() = default;

bool clsDeclaracion::booNUEVA(Coleccion& p_Declaracion)
{
    return plataforma::Atrapar("(Declaración) NUEVA", [&] { return booCrear(p_Declaracion); });
}

// Resets the declaration before loading it. Without a period or an exercise it stays new and the
// result is true, with p_booTotalesPendientes left untouched. Otherwise the result tells whether a
// stored row was found, not whether the totals could be worked out.
bool clsDeclaracion::booBAS_MEM(plataforma::PColeccion p_Declaracion, plataforma::PColeccion p_Declarante,
                                int32_t p_lngEjercicio, const std::string& p_strPeriodo,
                                const std::string& p_strIdioma, bool* p_booTotalesPendientes)
{
    return plataforma::Atrapar("(declaración) BAS->MEM", [&] {
        const std::string periodo = plataforma::UCase(plataforma::Trim(p_strPeriodo));
        booCrear(*p_Declaracion);
        Coleccion bolsa;
        bolsa.Add(Variant(p_Declaracion), "DECLARACION");
        bolsa.Add(Variant(p_Declarante), "DECLARANTE");
        if (periodo.empty() || p_lngEjercicio == 0)
            return true;
        Asignar(*p_Declaracion, "EJERCICIO", Variant(p_lngEjercicio));
        Asignar(*p_Declaracion, "COD_PERIODO", Variant(periodo));
        const bool ok = booRecuperarDatosConexion("DECLARACION", bolsa, *Global().gobjGestorConexSQL, Objetos());
        // A caller that passes the flag takes over the totals and must call booAsignarTotales
        // later; this spares a second reading of the operations. The totals do not depend on ok.
        if (p_booTotalesPendientes)
            *p_booTotalesPendientes = true;
        else
            booAsignarTotales(bolsa, nullptr, p_strIdioma);
        return ok;
    });
}

// Works out all the totals before writing any, so a failed calculation leaves the declaration's
// fields as they were. A null p_Operaciones makes the operations be read here.
bool clsDeclaracion::booAsignarTotales(Coleccion& p_Datos, const SumaOperaciones* p_Operaciones,
                                       const std::string& p_strIdioma)
{
    int32_t numOper = 0, numRect = 0, rectDec = 0;
    Currency oper, rect;
    if (!booObtenerTotales(p_Datos, numOper, oper, numRect, rect, p_strIdioma, rectDec, p_Operaciones))
        return false;
    auto decl = Instancia(p_Datos, "DECLARACION");
    Asignar(*decl, "NUM_OPER", Variant(numOper));
    Asignar(*decl, "NUM_RECT", Variant(numRect));
    Asignar(*decl, "RECT_DEC", Variant(rectDec));
    Asignar(*decl, "TOT_BASE_OPER", Variant(oper));
    Asignar(*decl, "TOT_BASE_RECT", Variant(rect));
    return true;
}

bool clsDeclaracion::booObtenerTotales(Coleccion& p_Datos, int32_t& p_lngNumOper, Currency& p_curOper,
                                       int32_t& p_lngNumRect, Currency& p_curRect,
                                       const std::string& p_strIdioma, int32_t& p_lngRectDec,
                                       const SumaOperaciones* p_Operaciones)
{
    // Cleared outside the trap so that a failure does not leave the caller's old figures. A
    // failure in the rectifications can still leave the operations' figures filled in, so use them
    // only when the result is true.
    p_lngNumOper = p_lngNumRect = p_lngRectDec = 0;
    p_curOper = p_curRect = Currency();
    return plataforma::Atrapar(TituloTotales, [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        // The operations are summed as the database hands them over, with the conversion that
        // loads their amounts, and not held: a declaration may have a million of them.
        SumaOperaciones leidas;
        if (!p_Operaciones) {
            leidas.Leer(bolsa);
            p_Operaciones = &leidas;
        } else if (!p_Operaciones->booBien()) {
            return false; // said as it failed
        }
        p_lngNumOper = p_Operaciones->lngNumero();
        p_curOper = p_Operaciones->curBase();
        // Must precede the look-up of RECTIFICACIONES, which this call places in the local bag.
        m_objModelo->booObtenerRelacionRectificaciones(bolsa, p_strIdioma);
        auto rects = Instancia(bolsa, "RECTIFICACIONES");
        for (auto& v : *rects) {
            ++p_lngRectDec;
            p_curRect += v.Como<Coleccion>()->Item("BASE_IMP_R").CCur();
        }
        // Counted by the model from the same relation, apart from p_lngRectDec, which is simply
        // its number of entries.
        p_lngNumRect = m_objModelo->lngNumeroRegistro2Rect(*rects);
        return true;
    });
}

// The decimals are asked for once, not for each amount, so the object manager must exist before a
// sum is constructed.
clsDeclaracion::SumaOperaciones::SumaOperaciones()
    : m_lngDecimales(Objetos().lngNumero("OPERACION", "BASE_IMP"))
{
}

// Starts from zero each time, so one object can be read again. It lets errors out; booLeer is the
// form that traps them.
void clsDeclaracion::SumaOperaciones::Leer(Coleccion& p_Datos)
{
    m_lngNumero = 0;
    m_curBase = Currency();
    m_booBien = true;
    auto decl = Instancia(p_Datos, "DECLARACION");
    Coleccion clave;
    // The values go in the order of the question marks: NIF, exercise, period.
    clave.Add(Variant(Instancia(p_Datos, "DECLARANTE")->Item("NIF").CStr()));
    clave.Add(Variant(decl->Item("EJERCICIO").CLng()));
    clave.Add(Variant(decl->Item("COD_PERIODO").CStr()));
    auto filas = Global().gobjBDEscritura->Dtb()->Consultar(
        "SELECT BASE_IMP FROM CONSULTA_OPERACIONES WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
        &clave);
    std::string importe;
    for (; !filas->EOF_(); filas->MoveNext()) {
        filas->TextoSinBlancos(0, importe);
        ++m_lngNumero;
        m_curBase += sentencias::curImporteBAS_MEM(importe, m_lngDecimales);
    }
}

bool clsDeclaracion::SumaOperaciones::booLeer(Coleccion& p_Datos)
{
    // Leer sets m_booBien to true at its start, so the trap's result has to be stored afterwards
    // for an error halfway to mark the sum as bad.
    m_booBien = plataforma::Atrapar(TituloTotales, [&] { Leer(p_Datos); }) && m_booBien;
    return m_booBien;
}

void clsDeclaracion::SumaOperaciones::Sumar(const std::string& p_strImporte)
{
    // After one bad amount the rest are ignored, so the error is trapped once and not again for
    // each later row. The count may then include the bad row, but booObtenerTotales rejects the
    // whole sum.
    if (!m_booBien)
        return;
    ++m_lngNumero;
    m_booBien = plataforma::Atrapar(
        TituloTotales, [&] { m_curBase += sentencias::curImporteBAS_MEM(p_strImporte, m_lngDecimales); });
}

// Inserts when p_booAlta is true; otherwise updates the row found under the previous exercise and
// period, which the caller must have kept from before the edit. The NIF is taken from p_strNif and
// does not change.
bool clsDeclaracion::booMEM_BAS(Coleccion& p_Datos, const std::string& p_strNif, int32_t p_lngEjercicioAnt,
                                const std::string& p_strPeriodoAnt, bool p_booAlta, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(declaración) MEM->BAS", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        if (p_booAlta) {
            Sentencias s;
            if (!booGenerar(Tipo::Insert, "DECLARACION", bolsa, s) || s.Count() != 1)
                return false;
            if (!booEjecutar(s, 1, true, false)) {
                AvisarDuplicado(2, p_strIdioma, TituloConsejo);
                return false;
            }
            return true;
        }
        // The key moves first (the relations carry it to the operations and rectifications),
        // then the row takes the other values; both or neither.
        auto decl = Instancia(bolsa, "DECLARACION");
        // New key first, then the old one for the WHERE: moving from exercise 2003 to 2004 gives
        // 2004, the new period, the NIF, 2003 and the old period.
        Coleccion p;
        p.Add(decl->Item("EJERCICIO"));
        p.Add(decl->Item("COD_PERIODO"));
        p.Add(Variant(p_strNif));
        p.Add(Variant(p_lngEjercicioAnt));
        p.Add(Variant(p_strPeriodoAnt));
        Sentencias resto;
        // Generated before the transaction opens, so a failure here touches nothing in the
        // database. The bag already holds the new key, so this statement can run only after the
        // key has moved.
        if (!booGenerar(Tipo::Update, "DECLARACION", bolsa, resto) || resto.Count() != 1)
            return false;
        TransaccionDatos t;
        if (!t.booAbierta())
            return false;
        if (!booEjecutar("UPDATE DECLARACIONES SET EJERCICIO = ?, PERIODO = ? WHERE NIF = ? AND EJERCICIO = ? AND "
                         "PERIODO = ?",
                         p)) {
            AvisarDuplicado(2, p_strIdioma, TituloConsejo);
            return false;
        }
        // No row had the old key, so there is nothing to update. Read the count before the next
        // statement runs.
        if (lngFilas() == 0) {
            plataforma::Informar(strObtenerMensaje("CLS", 41, p_strIdioma), TituloConsejo);
            return false;
        }
        // The only path that confirms; every earlier return leaves the transaction unconfirmed.
        return booEjecutar(resto, 1, true, false) && t.booConfirmar();
    });
}

bool clsDeclaracion::booELIMINAR(Coleccion& p_Datos, const std::string&)
{
    return plataforma::Atrapar("(declaración) ELIMINAR", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        return booEliminarUna("DECLARACION", bolsa);
    });
}

bool clsDeclaracion::booVALIDAR(Coleccion& p_Datos, const std::string& p_strIdioma, std::string& p_strProp,
                                bool p_booMostrarMensaje)
{
    return plataforma::Atrapar("(Declaración) VALIDAR", [&] {
        Coleccion errores;
        const bool ok = Global().gobjGestorValidar->booValidarDeclaracion(*Instancia(p_Datos, "DECLARACION"), errores);
        // The name of the failing property is asked for only when messages are shown; in a silent
        // validation p_strProp keeps its value.
        return booInformarValidacion(ok, errores, "DECLARACION", p_strIdioma, TituloConsejo, p_booMostrarMensaje,
                                     p_booMostrarMensaje ? &p_strProp : nullptr, nullptr);
    });
}

} // namespace principal
