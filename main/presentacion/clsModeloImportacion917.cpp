// The savers report their own failures (a duplicate key among them); the import goes on with
// the next record, so their results are handed back unread by the callbacks.
#include "main/presentacion/clsModeloImportacion917.h"

#include "main/modelo/Globales.h"
#include "main/modelo/clsDeclaracion.h"
#include "main/modelo/clsDeclarante.h"
#include "main/modelo/clsModelo917.h"
#include "main/modelo/clsOperacion.h"
#include "main/modelo/clsRectificacion.h"

#include "dll/deposito/clsInterfazAlmacDAO36.h"
#include "plataforma/Atrapar.h"
#include "plataforma/ErrorVB.h"

namespace principal
{

using plataforma::Coleccion;
using plataforma::Variant;

namespace
{

// The write connection is read from the global on each call and not kept, so callers follow
// whatever connection the global holds at that moment. With none set this raises the
// object-not-set error instead of dereferencing null, which is why every use here stands inside
// Atrapar or Callar.
deposito::clsInterfazAlmacDAO36& Datos()
{
    auto& bd = Global().gobjBDEscritura;
    if (!bd)
        plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
    return *bd;
}

// The reference handed back owns nothing: it is good only while the bag, or another holder, keeps
// the instance filed under that key.
Coleccion& Instancia(const Coleccion& p_colDatos, const char* p_strObjeto)
{
    return *p_colDatos.Item(std::string_view(p_strObjeto)).Como<Coleccion>();
}

// Removes the rows of one declaration, which all three values must match: with exercise 2023, rows
// of the same NIF for 2022 stay.
bool booBorrar(const char* p_strTabla, const std::string& p_strNif, int32_t p_lngEjercicio,
               const std::string& p_strPeriodo)
{
    return plataforma::Atrapar("Importación de datos", [&] {
        Coleccion p;
        // The values fill the question marks by position, so this order must stay that of the
        // WHERE clause: NIF, exercise, period.
        p.Add(Variant(p_strNif));
        p.Add(Variant(p_lngEjercicio));
        p.Add(Variant(p_strPeriodo));
        // The table name is one of two constants; the values are bound.
        return Datos().booEjecutarSQL(std::string("DELETE FROM ") + p_strTabla +
                                          " WHERE NIF_DECL = ? AND EJER_DECL = ? AND PERIODO_DECL = ?",
                                      p, false, false);
    });
}

} // namespace

bool clsModeloImportacion917::booExisteNifDecte(const std::string& p_strNif)
{
    clsModelo917 modelo;
    return modelo.booExisteNifDecte(p_strNif);
}

bool clsModeloImportacion917::booExisteDeclaracion(const std::string& p_strNif, int32_t p_lngEjercicio,
                                                   const std::string& p_strPeriodo)
{
    clsModelo917 modelo;
    return modelo.booExisteDeclaracion(p_strNif, p_lngEjercicio, p_strPeriodo);
}

bool clsModeloImportacion917::booExisteOperacion(const Coleccion& p_colDatos)
{
    // The check takes a bag it may change, while the caller's is const, so it is given a local
    // copy.
    Coleccion bolsa = p_colDatos;
    return m_objOperacion.booExisteOperacion(bolsa);
}

bool clsModeloImportacion917::booExisteRectificacion(const Coleccion& p_colDatos)
{
    Coleccion bolsa = p_colDatos;
    return m_objRectificacion.booExisteRectificacion(bolsa);
}

bool clsModeloImportacion917::booGuardarDeclarante(Coleccion& p_colDatos, const std::string& p_strIdioma)
{
    // This saver is made for the one call, unlike those of operations and rectifications, which
    // are members and last from one record to the next.
    clsDeclarante declarante;
    return declarante.booMEM_BAS(p_colDatos, true, p_strIdioma);
}

// The bag must hold two instances: DECLARACION gives the exercise and period, and DECLARANTE gives
// the NIF they are stored under. Both are read inside Atrapar, so an entry that is missing or does
// not convert is handled like a failure of the save itself.
bool clsModeloImportacion917::booGuardarDeclaracion(Coleccion& p_colDatos, const std::string& p_strIdioma)
{
    return plataforma::Atrapar("Importación de datos", [&] {
        const Coleccion& declaracion = Instancia(p_colDatos, "DECLARACION");
        // Taken as a string of its own, so it does not depend on the bag, which the saver receives
        // as changeable.
        const std::string nif = Instancia(p_colDatos, "DECLARANTE").Item("NIF").CStr();
        clsDeclaracion entidad;
        return entidad.booMEM_BAS(p_colDatos, nif, declaracion.Item("EJERCICIO").CLng(),
                                  declaracion.Item("COD_PERIODO").CStr(), true, p_strIdioma);
    });
}

bool clsModeloImportacion917::booGuardarOperacion(Coleccion& p_colDatos, const std::string& p_strIdioma)
{
    // As a change of a row that is not there: the saver removes nothing and inserts the new one.
    return m_objOperacion.booMEM_BAS(p_colDatos, p_colDatos, false, p_strIdioma);
}

bool clsModeloImportacion917::booGuardarOperacionSiNueva(Coleccion& p_colDatos,
                                                         const std::string& p_strIdioma, bool& p_booExiste)
{
    // The table's key refuses a held operation: the INSERT alone decides, no SELECT first.
    return m_objOperacion.booGuardarNueva(p_colDatos, p_booExiste, p_strIdioma) || p_booExiste;
}

// The statement is passed on as a bare pointer that the caller does not own. clsImportador keeps
// it in m_strSqlPendiente while saves are pending, so the string has to outlive them.
const std::string* clsModeloImportacion917::ValoresOperacionAparte(Coleccion& p_colDatos)
{
    return m_objOperacion.ValoresNueva(p_colDatos);
}

bool clsModeloImportacion917::booEmpezarOperacionAparte(Coleccion& p_colDatos, const std::string& p_strSQL)
{
    return m_objOperacion.booEmpezarNueva(p_colDatos, p_strSQL);
}

// No bag is passed in, so the caller must match each end to its record itself; clsImportador does
// so with m_colPendientes, held oldest first.
clsModeloImportacion917::FinAparte clsModeloImportacion917::TerminarOperacionAparte(const std::string& p_strSQL,
                                                                                    bool p_booEsperar)
{
    return m_objOperacion.TerminarNueva(p_strSQL, p_booEsperar);
}

void clsModeloImportacion917::DescartarOperacionesAparte()
{
    // Called on the class and not on m_objOperacion: the saves under way belong to clsOperacion as
    // a whole, not to this one saver.
    plataforma::Atrapar("Importación de datos", [&] { clsOperacion::DescartarNuevas(); });
}

bool clsModeloImportacion917::booGuardarOperacionTrasFallo(Coleccion& p_colDatos,
                                                           const std::string& p_strIdioma)
{
    return m_objOperacion.booGuardarTrasFallo(p_colDatos, p_strIdioma);
}

bool clsModeloImportacion917::booGuardarRectificacion(Coleccion& p_colDatos, const std::string& p_strIdioma)
{
    // The same bag goes in as both the old and the new data, as in booGuardarOperacion, so this
    // too is saved as a change.
    return m_objRectificacion.booMEM_BAS(p_colDatos, p_colDatos, false, p_strIdioma);
}

bool clsModeloImportacion917::booBorrarOperaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                                                   const std::string& p_strPeriodo)
{
    return booBorrar("OPERACIONES", p_strNif, p_lngEjercicio, p_strPeriodo);
}

bool clsModeloImportacion917::booBorrarRectificaciones(const std::string& p_strNif, int32_t p_lngEjercicio,
                                                       const std::string& p_strPeriodo)
{
    return booBorrar("RECTIFICACIONES", p_strNif, p_lngEjercicio, p_strPeriodo);
}

void clsModeloImportacion917::LeerPresentador(std::string& p_strNombre, std::string& p_strTelefono)
{
    // Emptied before the query, so that with no row or a failed read the caller does not keep
    // values from before.
    p_strNombre.clear();
    p_strTelefono.clear();
    // Without a presenter the declarant's contact is simply not the presenter.
    plataforma::Callar(false, [&] {
        Coleccion filas;
        // The inner join needs a PERSONAS row too: a presenter whose NIF has none there counts as
        // no presenter.
        if (!Datos().booRecuperarDatosSQL(
                "SELECT P.NOM, P.TEL FROM PRESENTADORES R JOIN PERSONAS P ON P.NIF = "
                "R.NIF WHERE R.TIPO = 'PRESENTADOR'",
                filas) ||
            filas.Count() == 0)
            return false;
        // Only the first row is used, and its columns are read by place, so 1 and 2 must follow
        // the SELECT list: name, then telephone.
        const auto fila = filas.Item(1L).Como<Coleccion>();
        p_strNombre = fila->Item(1L).CStr();
        p_strTelefono = fila->Item(2L).CStr();
        return true;
    });
}

// The transaction is opened on the same global write connection booBorrar uses, so the deletes
// made after it are confirmed or undone with it. That connection must not be replaced before the
// transaction ends.
bool clsModeloImportacion917::booComenzarTransaccion()
{
    return plataforma::Atrapar("Importación de datos", [&] { return Datos().booComenzarTransaccion(); });
}

bool clsModeloImportacion917::booConfirmarTransaccion()
{
    return plataforma::Atrapar("Importación de datos", [&] { return Datos().booConfirmarTransaccion(); });
}

// Nothing is returned, so the caller cannot learn from this call whether the undoing worked.
void clsModeloImportacion917::DeshacerTransaccion()
{
    plataforma::Atrapar("Importación de datos", [&] { Datos().DeshacerTransaccion(); });
}

} // namespace principal
