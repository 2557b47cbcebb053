// The declaration entity.
#include "main/clsDeclaracion.h"

#include "dll/sql/FuncConversionSQL.h"
#include "dll/storage/Cursor.h"
#include "main/Globales.h"
#include "main/clsModelo917.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Currency;
using plataforma::Variant;

// Carries one declaration between the in-memory collections and the data database: create, load,
// store, delete and validate. Most methods gather the DECLARACION and DECLARANTE collections into
// a bag and hand it to the base class, which builds and runs the statements. Loading first puts
// the exercise and period into the declaration, then reads its row, then adds totals worked out
// from its operations and rectifications. The model object created here supplies the
// rectifications for those totals. Storing has two paths, a single insert for a new declaration
// and a two-step update inside a transaction for an existing one.
clsDeclaracion::clsDeclaracion() : clsEntidad917("DECLARACION"), m_objModelo(std::make_unique<clsModelo917>())
{
}

clsDeclaracion::~clsDeclaracion() = default;

bool clsDeclaracion::booNUEVA(Coleccion& p_Declaracion)
{
    return plataforma::Atrapar("(Declaración) NUEVA", [&] { return booCrear(p_Declaracion); });
}

// Creates the fields of p_Declaracion first, so the caller's collection has its structure even
// when nothing is read afterwards. The bag holds the caller's own pointers, and the values
// assigned here are what the later steps read back through it.
bool clsDeclaracion::booBAS_MEM(plataforma::PColeccion p_Declaracion, plataforma::PColeccion p_Declarante,
                                int32_t p_lngEjercicio, const std::string& p_strPeriodo, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(declaración) BAS->MEM", [&] {
        const std::string periodo = plataforma::UCase(plataforma::Trim(p_strPeriodo));
        booCrear(*p_Declaracion);
        Coleccion bolsa;
        bolsa.Add(Variant(p_Declaracion), "DECLARACION");
        bolsa.Add(Variant(p_Declarante), "DECLARANTE");
        // Without a period or an exercise there is no key to look up: the freshly created
        // declaration is returned as a success and the database is not read.
        if (periodo.empty() || p_lngEjercicio == 0)
            return true;
        // The key must be in the declaration before the next calls: booObtenerTotales takes
        // EJERCICIO and COD_PERIODO from it to choose the operations.
        Asignar(*p_Declaracion, "EJERCICIO", Variant(p_lngEjercicio));
        Asignar(*p_Declaracion, "COD_PERIODO", Variant(periodo));
        const bool ok = booRecuperarDatosConexion("DECLARACION", bolsa, *Global().gobjGestorConexSQL, Objetos());
        int32_t numOper = 0, numRect = 0, rectDec = 0;
        Currency oper, rect;
        if (booObtenerTotales(bolsa, numOper, oper, numRect, rect, p_strIdioma, rectDec)) {
            Asignar(*p_Declaracion, "NUM_OPER", Variant(numOper));
            Asignar(*p_Declaracion, "NUM_RECT", Variant(numRect));
            Asignar(*p_Declaracion, "RECT_DEC", Variant(rectDec));
            Asignar(*p_Declaracion, "TOT_BASE_OPER", Variant(oper));
            Asignar(*p_Declaracion, "TOT_BASE_RECT", Variant(rect));
        }
        // The result is that of reading the row alone. If the totals fail, their five fields are
        // left unassigned and the load can still succeed.
        return ok;
    });
}

// Sums operations straight from a query and rectifications from the collection the model builds.
// The outputs are zeroed before anything can fail, but an error halfway through may leave partial
// sums in them, so they are to be used only when the result is true.
bool clsDeclaracion::booObtenerTotales(Coleccion& p_Datos, int32_t& p_lngNumOper, Currency& p_curOper,
                                       int32_t& p_lngNumRect, Currency& p_curRect, const std::string& p_strIdioma,
                                       int32_t& p_lngRectDec)
{
    p_lngNumOper = p_lngNumRect = p_lngRectDec = 0;
    p_curOper = p_curRect = Currency();
    return plataforma::Atrapar("Obtener totales e importes de la declaración", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        // The operations are summed as the database hands them over, with the conversion that
        // loads their amounts, and not held: a declaration may have a million of them.
        auto decl = Instancia(bolsa, "DECLARACION");
        // The values are bound by position, so they must be added in the order of the question
        // marks: NIF, exercise, period.
        Coleccion clave;
        clave.Add(Variant(Instancia(bolsa, "DECLARANTE")->Item("NIF").CStr()));
        clave.Add(Variant(decl->Item("EJERCICIO").CLng()));
        clave.Add(Variant(decl->Item("COD_PERIODO").CStr()));
        const int32_t decimales = Objetos().lngNumero("OPERACION", "BASE_IMP");
        auto filas =
            Global().gobjBDEscritura->Dtb()->Consultar("SELECT BASE_IMP FROM CONSULTA_OPERACIONES WHERE "
                                                       "NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
                                                       &clave);
        // Declared outside the loop so that one string serves as the buffer for every row.
        std::string importe;
        for (; !filas->EOF_(); filas->MoveNext()) {
            ++p_lngNumOper;
            filas->TextoSinBlancos(0, importe);
            p_curOper += sentencias::curImporteBAS_MEM(importe, decimales);
        }
        // Must run before the next line, which takes RECTIFICACIONES out of the same bag.
        m_objModelo->booObtenerRelacionRectificaciones(bolsa, p_strIdioma);
        auto rects = Instancia(bolsa, "RECTIFICACIONES");
        for (auto& v : *rects) {
            ++p_lngRectDec;
            p_curRect += v.Como<Coleccion>()->Item("BASE_IMP_R").CCur();
        }
        // Two different counts are returned: p_lngRectDec is the number of items in the
        // collection, while this one is whatever the model counts as type 2 rectification records
        // over the same items.
        p_lngNumRect = m_objModelo->lngNumeroRegistro2Rect(*rects);
        return true;
    });
}

// With p_booAlta the declaration is inserted and the previous exercise and period are ignored.
// Otherwise p_strNif, p_lngEjercicioAnt and p_strPeriodoAnt must identify the row as it is stored
// now, while the collection already holds the new exercise and period.
bool clsDeclaracion::booMEM_BAS(Coleccion& p_Datos, const std::string& p_strNif, int32_t p_lngEjercicioAnt,
                                const std::string& p_strPeriodoAnt, bool p_booAlta, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("(declaración) MEM->BAS", [&] {
        Coleccion bolsa = Bolsa(p_Datos, {"DECLARACION", "DECLARANTE"});
        if (p_booAlta) {
            Sentencias s;
            if (!booGenerar(Tipo::Insert, "DECLARACION", bolsa, s) || s.Count() != 1)
                return false;
            // A failed insert is reported to the user as a duplicate key.
            if (!booEjecutar(s, 1, true, false)) {
                AvisarDuplicado(2, p_strIdioma, TituloConsejo);
                return false;
            }
            return true;
        }
        // The key moves first (the relations carry it to the operations and rectifications),
        // then the row takes the other values; both or neither.
        auto decl = Instancia(bolsa, "DECLARACION");
        // The first two values are the new key for SET, the last three the stored key for WHERE.
        // Moving a declaration from 2022 to 2023 binds 2023 in the first place and 2022 in the
        // fourth.
        Coleccion p;
        p.Add(decl->Item("EJERCICIO"));
        p.Add(decl->Item("COD_PERIODO"));
        p.Add(Variant(p_strNif));
        p.Add(Variant(p_lngEjercicioAnt));
        p.Add(Variant(p_strPeriodoAnt));
        Sentencias resto;
        // The second statement is generated before the transaction starts, so a failure to build
        // it, or a count other than one, ends the method with nothing opened.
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
        // The update ran but matched no row, so no declaration is stored under the previous key.
        // The user is told and the method leaves without confirming.
        if (lngFilas() == 0) {
            plataforma::Informar(strObtenerMensaje("CLS", 41, p_strIdioma), TituloConsejo);
            return false;
        }
        // The order of the operands matters: booConfirmar is reached only when the remaining
        // values were written.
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
        // p_strProp is passed on only when messages are shown. In a silent validation a null
        // pointer goes instead and the caller's string keeps its value.
        return booInformarValidacion(ok, errores, "DECLARACION", p_strIdioma, TituloConsejo, p_booMostrarMensaje,
                                     p_booMostrarMensaje ? &p_strProp : nullptr, nullptr);
    });
}

} // namespace principal
