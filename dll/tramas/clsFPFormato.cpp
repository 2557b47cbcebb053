// One custom record format.
#include "dll/tramas/clsFPFormato.h"

#include "dll/tramas/ModComun.h"

#include "plataforma/Atrapar.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/ErrorVB.h"

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

// Holds the fields of one record format and uses them to recognise a record, take its values and
// check them. Loading or saving first sets the format's number, because the section name comes
// from it, and then handles the fields in order. GenerarDatosCalculados derives the record length
// and the list of key fields from the field collection; it must run again after fields change, or
// booIdentificarRegistro and the users of the length work with old data.
clsFPFormato::clsFPFormato() : ElementoPersonalizado(""), m_colCampos(NuevaColeccion()) {}

bool clsFPFormato::booGuardar(const std::string& p_strFichero, long p_lngNumero)
{
    return booGuardarEnFichero(p_strFichero, "Guardar Formato Personalizado",
                               [&](plataforma::DocumentoIni& doc) { return booGuardar(doc, p_lngNumero); });
}

// Although it saves, this changes the object: the number must be stored before strClaveFormatoINI
// is asked for the section name.
bool clsFPFormato::booGuardar(plataforma::DocumentoIni& p_docIni, long p_lngNumero)
{
    bool ok = true;
    m_numero = p_lngNumero;
    const std::string s = strClaveFormatoINI();
    // Each key is written under its own Atrapar, so a value that cannot be stored makes the result
    // false without keeping the other keys from being written.
    const auto escribir = [&](const char* clave, const std::string& valor) {
        ok = plataforma::Atrapar("Guardar Formato Personalizado",
                                 [&] { EscribirClaveFormato(p_docIni, s, clave, valor); }) &&
             ok;
    };
    escribir("NOMBRE", m_nombre);
    escribir("DES_CAS", m_desCas);
    escribir("DES_EUS", m_desEus);
    escribir("NUM_CAMPOS", std::to_string(m_colCampos->Count()));
    for (long j = 1; j <= m_colCampos->Count(); ++j) {
        ok = plataforma::Atrapar("Guardar Formato Personalizado", [&] {
                 return m_colCampos->Item(j).Como<clsFPCampo>()->booGuardar(p_docIni, s, j);
             }) && ok;
    }
    return ok;
}

bool clsFPFormato::booGuardarCampo(const std::string& p_strFichero, const clsFPCampo& p_objCampo) const
{
    return plataforma::Atrapar("Guardar Campo", [&] {
        return p_objCampo.booGuardar(p_strFichero, strClaveFormatoINI(), p_objCampo.lngNumero());
    });
}

bool clsFPFormato::booCargar(const std::string& p_strFichero, long p_lngNumero)
{
    // A file that cannot be read loads as one whose keys are all missing.
    return booCargar(plataforma::DocumentoIni::Abrir(p_strFichero), p_lngNumero);
}

// Replaces the present fields. A missing NUM_CAMPOS counts as 0 and gives a format without fields;
// a count that is rejected leaves campos at 0 and the result false.
bool clsFPFormato::booCargar(const plataforma::DocumentoIni& p_docIni, long p_lngNumero)
{
    bool ok = true;
    m_numero = p_lngNumero;
    const std::string s = strClaveFormatoINI();
    m_colCampos = NuevaColeccion();
    long campos = 0;
    ok = plataforma::Atrapar("Cargar Formato Personalizado", [&] {
        m_nombre = LeerClaveFormato(p_docIni, s, "NOMBRE", "");
        m_desCas = LeerClaveFormato(p_docIni, s, "DES_CAS", "");
        m_desEus = LeerClaveFormato(p_docIni, s, "DES_EUS", "@");
        campos = NumeroLimitado(LeerClaveFormato(p_docIni, s, "NUM_CAMPOS", "0"), "NUM_CAMPOS");
    });
    // A field that fails to load is left out, but the following ones are still read and the result
    // stays false.
    for (long j = 1; j <= campos; ++j) {
        auto campo = std::make_shared<clsFPCampo>();
        ok = campo->booCargar(p_docIni, s, j) &&
             plataforma::Atrapar("Cargar Formato Personalizado",
                                 [&] { m_colCampos->Add(campo, campo->strNombre()); }) &&
             ok;
    }
    // Runs after a partial load too, so length, key fields and numbers match the fields that did
    // get in.
    GenerarDatosCalculados();
    return ok;
}

// Empties p_colValores and fills it from the record. By name, a field that is not importable still
// gets an entry, with empty text, so a lookup finds it. By counter, a field with counter 7 is
// stored as "K_7", and one whose counter is 0 or less is left out.
void clsFPFormato::ObtenerValores(const std::string& p_strRegistro, Coleccion& p_colValores,
                                  bool p_booRecuperarNoImportables, bool p_booRecuperarConNombre) const
{
    plataforma::Atrapar("Obtener Valores", [&] { p_colValores.Clear(); });
    for (const auto& v : *m_colCampos) {
        plataforma::Atrapar("Obtener Valores", [&] {
            const auto c = v.Como<clsFPCampo>();
            std::string valor = (c->booImportable() || p_booRecuperarNoImportables)
                                    ? c->strExtraerValor(p_strRegistro)
                                    : std::string();
            if (p_booRecuperarConNombre)
                p_colValores.Add(std::move(valor), c->strNombre());
            else if (c->lngContador() > 0)
                p_colValores.Add(std::move(valor), "K_" + std::to_string(c->lngContador()));
        });
    }
}

// All key fields must match their default values. Both sides go through strValorClave, so they are
// compared in the same form.
bool clsFPFormato::booIdentificarRegistro(const std::string& p_strRegistro) const
{
    return plataforma::Atrapar("Identificar Registro", [&] {
        // Without this test a format with no key fields would pass the loop and claim every
        // record.
        if (m_colCamposClave.Count() == 0)
            return false;
        for (const auto& v : m_colCamposClave) {
            const auto c = v.Como<clsFPCampo>();
            if (c->strValorClave(c->strExtraerValor(p_strRegistro)) != c->strValorClave(c->strValorDefecto()))
                return false;
        }
        return true;
    });
}

// The length is the furthest end of a field, not the sum of lengths, so gaps and overlaps do not
// distort it: fields ending at 10, 25 and 18 give 25. Length and key list are reset first, which
// lets the method be called repeatedly. Field numbers follow the collection order from 1.
void clsFPFormato::GenerarDatosCalculados()
{
    plataforma::Atrapar("Crear Indice Campos Clave", [&] {
        m_longitud = 0;
        m_colCamposClave.Clear();
        long n = 0;
        for (const auto& v : *m_colCampos) {
            const auto c = v.Como<clsFPCampo>();
            c->lngNumero(++n);
            m_longitud = std::max(m_longitud, c->lngPosicionFinal());
            if (c->booClave())
                m_colCamposClave.Add(c, c->strNombre());
        }
    });
}

// Goes through all the fields instead of stopping at the first bad one, so p_colErrores can gather
// several messages. Fields that are not importable pass unchecked unless the caller asks for them.
bool clsFPFormato::booValidar(const Coleccion& p_colDatos, Coleccion& p_colErrores,
                              bool p_booValidarCamposNoImportables, bool p_booValidarCamposObligatorios) const
{
    bool ok = true;
    const std::string titulo = "Validar Registro Tipo '" + m_nombre + "'.";
    for (const auto& v : *m_colCampos) {
        ok = plataforma::Atrapar(titulo, [&] {
            const auto c = v.Como<clsFPCampo>();
            if (!c->booImportable() && !p_booValidarCamposNoImportables)
                return true;
            // Values are looked up by field name. If the lookup raises an error, Atrapar makes the
            // result false and no line is added to p_colErrores.
            const std::string valor = TextoDeValor(p_colDatos.Item(std::string_view(c->strNombre())));
            bool obligatorio = false, tipo = false;
            if (c->booValidar(valor, obligatorio, tipo))
                return true;
            if (p_booValidarCamposObligatorios && obligatorio)
                p_colErrores.Add("Campo obligatorio vacío: '" + c->strNombre() + "'.");
            if (tipo)
                p_colErrores.Add("El campo '" + c->strNombre() +
                                 "' es númerico, pero tiene contenido alfanumérico: '" + valor + "'.");
            return false;
        }) && ok;
    }
    return ok;
}

// Appends one row per field to p_colDatos without clearing it: the format's name, the field's
// position from 1, then what ObtenerDatosCampo adds.
void clsFPFormato::ObtenerDatosFormato(Coleccion& p_colDatos) const
{
    plataforma::Atrapar("Obtener datos Formato", [&] {
        long n = 0;
        for (const auto& v : *m_colCampos) {
            auto fila = NuevaColeccion();
            fila->Add(m_nombre);
            fila->Add(++n);
            v.Como<clsFPCampo>()->ObtenerDatosCampo(*fila);
            p_colDatos.Add(fila);
        }
    });
}

} // namespace tramas
