// The storage object over one database: connecting, reading by name lists or SQL, code
// lists, saved queries, the design check, and statements run alone or in one transaction.
#include "dll/deposito/clsInterfazAlmacDAO36.h"

#include "dll/deposito/Avisar.h"
#include "dll/deposito/BFG_BAS.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

#include <cmath>

namespace deposito
{
using plataforma::Coleccion;
using plataforma::Lanzar;
using plataforma::Variant;

PBaseDatos clsInterfazAlmacDAO36::Dtb() const
{
    return m_Dtb;
}

void clsInterfazAlmacDAO36::Dtb(PBaseDatos p_Dtb)
{
    // Replaces this object's share of the connection; a database held before is closed by this
    // only if nobody else still shares it.
    m_Dtb = std::move(p_Dtb);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, bool p_booMensajeError,
                                           bool p_booMensajeSiDuplicado)
{
    // The connection travels as a plain pointer, null when none is set; m_Dtb keeps the ownership.
    return m_SGBD.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get());
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL, const Coleccion& p_Parametros,
                                           bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    return m_SGBD.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get(),
                                 &p_Parametros);
}

bool clsInterfazAlmacDAO36::booEjecutarSQL(const std::string& p_strSQL,
                                           std::span<const plataforma::Variant* const> p_Valores,
                                           bool p_booMensajeError, bool p_booMensajeSiDuplicado)
{
    return m_SGBD.booEjecutarSQL(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get(),
                                 p_Valores);
}

bool clsInterfazAlmacDAO36::booEjecutarSQLAparte(const std::string& p_strSQL,
                                                 std::span<const plataforma::Variant* const> p_Valores)
{
    // True only means that the statement was handed over. Its outcome, a failure included, comes
    // later through booEsperarSQLAparte.
    return m_SGBD.booEjecutarSQLAparte(p_strSQL, m_Dtb.get(), p_Valores);
}

bool clsInterfazAlmacDAO36::booEsperarSQLAparte(const std::string& p_strSQL, bool p_booMensajeError,
                                                bool p_booMensajeSiDuplicado)
{
    // Answers come oldest first, so the text given here should be that of the oldest statement
    // still unanswered, not of the last one handed over.
    return m_SGBD.booEsperarSQLAparte(p_strSQL, p_booMensajeError, p_booMensajeSiDuplicado, m_Dtb.get());
}

long clsInterfazAlmacDAO36::lngPendientesAparte() const
{
    // Without a database nothing can be pending, so a caller that loops until this reaches 0 ends
    // at once.
    return m_Dtb ? m_Dtb->PendientesAparte() : 0;
}

bool clsInterfazAlmacDAO36::booHayTerminadaAparte() const
{
    return m_Dtb && m_Dtb->HayTerminadaAparte();
}

void clsInterfazAlmacDAO36::DescartarAparte()
{
    if (m_Dtb)
        m_Dtb->DescartarAparte();
}

bool clsInterfazAlmacDAO36::booClaveDuplicada() const
{
    return m_SGBD.booClaveDuplicada();
}

bool clsInterfazAlmacDAO36::booConectar(const std::string& p_strBD, bool p_booExclusivo,
                                        bool p_booSoloLectura)
{
    // The old connection is let go first, so that an exclusive opening of the same file does not
    // meet this object's own hold on it. The previous database is therefore gone even when the new
    // one fails to open.
    CerrarBD();
    return m_SGBD.booAbrirBaseDatos(m_Dtb, p_strBD, p_booExclusivo, p_booSoloLectura, p_booExclusivo);
}

bool clsInterfazAlmacDAO36::booAgregarLista(const std::string& p_strNombre,
                                            const std::string& p_strCampoCodigo, bool p_booCodigoNumerico,
                                            const std::string& p_strCampoDesCas,
                                            const std::string& p_strCampoDesEus,
                                            const std::string& p_strCampoOrden, const std::string& p_strTabla,
                                            Coleccion& p_Listas)
{
    return plataforma::Atrapar("Agregar Lista", [&] {
        Coleccion especificacion;
        // The order matters: booCrearLista reads these by position, 1 to 3 as the selected fields,
        // 4 as the sort field and 5 as the table.
        for (const std::string* n :
             {&p_strCampoCodigo, &p_strCampoDesCas, &p_strCampoDesEus, &p_strCampoOrden, &p_strTabla})
            especificacion.Add(Variant(*n));
        // The list is filled on its own and joins p_Listas only when complete, so a failed read
        // leaves no half-made list there. Its key is trimmed and in capitals: " paises " is stored
        // under "PAISES".
        auto lista = plataforma::NuevaColeccion();
        if (!booCrearLista(especificacion, p_booCodigoNumerico, *lista))
            return false;
        p_Listas.Add(Variant(lista), plataforma::UCase(plataforma::Trim(p_strNombre)));
        return true;
    });
}

bool clsInterfazAlmacDAO36::booCrearLista(Coleccion& p_Especificacion, bool p_booCodigoNumerico,
                                          Coleccion& p_Lista)
{
    return plataforma::Atrapar("Crear Lista", [&] {
        // opciones stays empty, so the query has no condition and the whole table is read in the
        // order of the sort field.
        Coleccion campos, orden, tablas, opciones, filas;
        for (long i = 1; i <= 3; ++i)
            campos.Add(p_Especificacion.Item(i));
        orden.Add(p_Especificacion.Item(4));
        tablas.Add(p_Especificacion.Item(5));
        if (!booRecuperarDatos(campos, tablas, opciones, orden, filas))
            return false;
        // Each row holds its values in the order of campos: code, then the two descriptions.
        // p_Lista is not emptied first, and elements added before a failure stay in it.
        for (auto& v : filas) {
            auto fila = v.Como<Coleccion>();
            std::string codigo = plataforma::UCase(plataforma::Trim(TextoDe(fila->Item(1))));
            // Numeric codes are reduced to a plain whole number, so "007" gives "7" and the key
            // "K_7". A look-up must build its key from the same form.
            if (p_booCodigoNumerico)
                codigo = plataforma::Trim(std::to_string(std::llround(plataforma::Val(codigo))));
            auto elemento = plataforma::NuevaColeccion();
            elemento->Add(Variant(codigo), "CODIGO");
            elemento->Add(fila->Item(2), "DES_CAS");
            elemento->Add(fila->Item(3), "DES_EUS");
            p_Lista.Add(Variant(elemento), "K_" + codigo);
        }
        return true;
    });
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, Coleccion& p_Datos,
                                                 bool p_booIndexar)
{
    const Coleccion sinValores;
    return booRecuperarDatosSQL(p_strSQL, sinValores, p_Datos, p_booIndexar);
}

bool clsInterfazAlmacDAO36::booRecuperarDatosSQL(const std::string& p_strSQL, const Coleccion& p_Parametros,
                                                 Coleccion& p_Datos, bool p_booIndexar)
{
    // Left empty: the full SQL text passed below takes the place of field, table and order lists.
    Coleccion campos, tablas, orden;
    // The result is emptied too, so the caller cannot take rows of an earlier query for the answer
    // to this one.
    if (p_strSQL.empty()) {
        p_Datos.Clear();
        plataforma::MsgBox("La consulta SQL está vacía.", plataforma::vbInformation, "booRecuperarDatos");
        return false;
    }
    return m_SGBD.booRecuperarDatos_Extendida(m_Dtb.get(), campos, tablas, "", orden, p_Datos, p_strSQL,
                                              p_booIndexar, &p_Parametros);
}

bool clsInterfazAlmacDAO36::booObtenerDatosQuery(std::string& p_strNombreQuery,
                                                 Coleccion& p_colParametrosQuery, Coleccion& p_colResultado)
{
    return m_SGBD.booObtenerDatosQuery(m_Dtb.get(), p_strNombreQuery, p_colParametrosQuery, p_colResultado);
}

bool clsInterfazAlmacDAO36::booRecuperarDatos(Coleccion& p_Campos, Coleccion& p_Tablas, Coleccion& p_Opciones,
                                              Coleccion& p_CamposOrdenacion, Coleccion& p_Datos)
{
    return plataforma::Atrapar("Recuperar Datos", [&] {
        Coleccion valores;
        bool ok = true;
        std::string where = strConstruirWhere(p_Opciones, valores, ok);
        // A failed build answers an empty text, the same as no options at all. Without this test a
        // bad option would read the whole table unfiltered.
        if (!ok)
            return false;
        return m_SGBD.booRecuperarDatos(m_Dtb.get(), p_Campos, p_Tablas, where, p_CamposOrdenacion, p_Datos,
                                        "", &valores);
    });
}

std::string clsInterfazAlmacDAO36::strConstruirWhere(Coleccion& p_Opciones, Coleccion& p_Valores,
                                                     bool& p_booOk)
{
    std::string r;
    p_booOk = plataforma::Atrapar("Construir Where", [&] {
        // Names go into the text and values are bound apart. The options EDAD, NUMERICO, "5" and
        // NOMBRE, another type, "ANA" give "[EDAD]=? AND [NOMBRE]=?" with the values 5 and "ANA".
        // No options give an empty text and still count as success.
        for (auto& v : p_Opciones) {
            auto item = v.Como<Coleccion>();
            if (!item)
                Lanzar(plataforma::errTiposNoCoinciden);
            std::string campo = NombreSinCorchetes(TextoDe(item->Item("CAMPO")));
            std::string tipo = TextoDe(item->Item("TIPO"));
            std::string valor = TextoDe(item->Item("VALOR"));
            // Only this exact word selects a number; every other type is bound as text, with its
            // blanks kept.
            if (tipo == "NUMERICO") {
                std::string t = plataforma::Trim(valor);
                auto n = plataforma::Currency::desdeTexto(t);
                if (!n)
                    Lanzar(plataforma::errTiposNoCoinciden,
                           "El valor '" + valor + "' del campo '" + campo + "' no es numérico.");
                // Whole numbers within 32 bits are bound as long, the rest as double: "12" gives
                // 12, while "12.5" and "3000000000" go as doubles.
                if (n->parteDecimal() == 0 && n->parteEntera() >= INT32_MIN && n->parteEntera() <= INT32_MAX)
                    p_Valores.Add(Variant(static_cast<long>(n->parteEntera())));
                else
                    p_Valores.Add(Variant(n->aDouble()));
            } else {
                p_Valores.Add(Variant(valor));
            }
            // Each pass adds one value and one mark, so the nth "?" always meets the nth value; a
            // new branch above must keep that pairing.
            r += (r.empty() ? "" : " AND ") + ("[" + campo + "]=?");
        }
    });
    // A partial condition is dropped on failure, but p_Valores may still hold the values added
    // before it, so it must not be used then.
    return p_booOk ? r : std::string();
}

void clsInterfazAlmacDAO36::CerrarBD()
{
    m_Dtb.reset();
}

bool clsInterfazAlmacDAO36::booValidarDiseñoBaseDatos(Coleccion& p_Diseño)
{
    return m_SGBD.booValidarDiseñoBaseDatos(m_Dtb.get(), p_Diseño);
}

bool clsInterfazAlmacDAO36::booCargarColeccion(Coleccion& p_Col, std::string& p_strSQL, long p_lngMaximo)
{
    return booBAS_CargarColeccion(m_Dtb.get(), p_Col, p_strSQL, p_lngMaximo);
}

bool clsInterfazAlmacDAO36::booEjecutarTransaccion(const Coleccion& p_SQL, const Coleccion& p_Parametros,
                                                   bool p_booMensajeError, bool p_booMensajeSiDuplicado,
                                                   Coleccion* p_colFilas)
{
    // Emptied before anything can fail, so counts from an earlier call never remain, even when the
    // transaction does not start.
    if (p_colFilas)
        p_colFilas->Clear();
    if (!booComenzarTransaccion())
        return false;
    for (long i = 1; i <= p_SQL.Count(); ++i) {
        const Coleccion* valores = nullptr;
        // p_Parametros may be shorter than p_SQL, and an entry that is not a collection counts as
        // none; both run the statement without values. The plain pointer outlives c because
        // p_Parametros still holds the collection.
        if (i <= p_Parametros.Count())
            if (auto c = p_Parametros.Item(i).Como<Coleccion>())
                valores = c.get();
        const std::string sql = TextoDe(p_SQL.Item(i));
        // Both messages are turned off here because the failure is reported below, after the undo.
        if (!m_SGBD.booEjecutarSQL(sql, false, false, m_Dtb.get(), valores)) {
            // Undone before the box: other users wait for this writer while it is open.
            DeshacerTransaccion();
            // AvisarError is given no error, only the text, so it depends on what m_SGBD kept from
            // the failed statement. Run nothing else through m_SGBD between the two.
            if (p_booMensajeError)
                m_SGBD.AvisarError(sql, p_booMensajeSiDuplicado);
            return false;
        }
        // Read straight after its own statement, before the next one replaces the count. If the
        // third statement fails, p_colFilas still holds two counts although their changes were
        // undone, so it means something only when the method answers true.
        if (p_colFilas)
            p_colFilas->Add(Variant(m_SGBD.lngFilasAfectadas()));
    }
    return booConfirmarTransaccion();
}

bool clsInterfazAlmacDAO36::booComenzarTransaccion()
{
    return booEnTransaccion([](BaseDatos& db) { db.ComenzarTransaccion(); });
}

bool clsInterfazAlmacDAO36::booConfirmarTransaccion()
{
    if (booEnTransaccion([](BaseDatos& db) { db.ConfirmarTransaccion(); }))
        return true;
    // A commit that fails can leave the transaction open, which would keep other writers out and
    // spoil the next begin. The undo never throws, so the false always reaches the caller.
    DeshacerTransaccion();
    return false;
}

bool clsInterfazAlmacDAO36::booEnTransaccion(const std::function<void(BaseDatos&)>& p_Paso)
{
    return plataforma::Atrapar("Error de grabación en Base de Datos ", [&] {
        // Checked inside Atrapar, so a missing connection is reported and answered as false like
        // any engine failure, and p_Paso can rely on a real database.
        if (!m_Dtb)
            Lanzar(plataforma::errObjetoNoEstablecido, "No hay ninguna base de datos abierta.");
        p_Paso(*m_Dtb);
    });
}

void clsInterfazAlmacDAO36::DeshacerTransaccion()
{
    // Does nothing without a database, so failure paths can call it without testing first.
    if (m_Dtb)
        m_Dtb->DeshacerTransaccion();
}

long clsInterfazAlmacDAO36::lngFilasAfectadas() const
{
    // Holds the count of the latest statement only; read it before running another.
    return m_SGBD.lngFilasAfectadas();
}

} // namespace deposito
