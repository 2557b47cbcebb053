// A custom format file in memory.
#include "dll/tramas/clsFPFichero.h"

#include "dll/tramas/ClsFormato.h"
#include "dll/tramas/ModComun.h"
#include "dll/tramas/clsProcesadorFicheros.h"

#include "plataforma/Atrapar.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"

#include <algorithm>

namespace tramas
{

using plataforma::Coleccion;
using plataforma::NuevaColeccion;

// Keeps the record formats of one custom format file in a collection and moves them between the
// INI document and the record operations. booCargar fills the collection, then
// GenerarDatosCalculados numbers the formats and works out their lengths and key fields, which
// identifying a record, building one and saving a single field rely on. An incoming record passes
// through its format's key check, value extraction and, on request, validation; an outgoing one is
// assembled from field values. After a change made through colFormatos, the calculated data must
// be refreshed before those operations use it.
clsFPFichero::clsFPFichero() : m_colFormatos(NuevaColeccion()) {}

// The callers below run this inside Atrapar, which keeps the error for an unknown name from
// leaving the class.
std::shared_ptr<clsFPFormato> clsFPFichero::Formato(const std::string& nombre) const
{
    return m_colFormatos->Item(std::string_view(nombre)).Como<clsFPFormato>();
}

// The previous formats are dropped before the file is read, so a failed load does not bring them
// back. m_fichero takes the new path only once everything has loaded.
bool clsFPFichero::booCargar(const std::string& p_strFichero)
{
    bool ok = true;
    m_colFormatos = NuevaColeccion();
    long n = 0;
    // A file that cannot be read loads as one whose keys are all missing.
    const auto doc = plataforma::DocumentoIni::Abrir(p_strFichero);
    ok = plataforma::Atrapar("Cargar Formato", [&] {
        m_desCas = LeerClaveFormato(doc, "General", "DES_CAS", "");
        m_desEus = LeerClaveFormato(doc, "General", "DES_EUS", "");
        n = NumeroLimitado(LeerClaveFormato(doc, "General", "NUM_FORMATOS", ""), "NUM_FORMATOS");
    });
    // If the general keys could not be read, n is still 0 and nothing is loaded here. The earlier
    // result stands last in the && chain, so after one bad format the rest are still read while
    // the load as a whole stays false. A format whose own load failed is not added.
    for (long i = 1; i <= n; ++i) {
        auto f = std::make_shared<clsFPFormato>();
        ok = f->booCargar(doc, i) &&
             plataforma::Atrapar("Cargar Formato", [&] { m_colFormatos->Add(f, f->strNombre()); }) && ok;
    }
    if (!ok)
        return false;
    GenerarDatosCalculados();
    m_fichero = p_strFichero;
    return true;
}

// Writes the general keys and then every format into one document. m_fichero is left alone, so
// booGuardarCampo goes on writing to the file that was loaded, even after a save under another
// path.
bool clsFPFichero::booGuardar(const std::string& p_strFichero)
{
    return booGuardarEnFichero(p_strFichero, "Guardar Formato", [&](plataforma::DocumentoIni& doc) {
        bool ok = true;
        // Named pairs, not a structured binding: a lambda captures these with any compiler.
        for (const auto& par : {std::pair<const char*, std::string>{"DES_CAS", m_desCas},
                                {"DES_EUS", m_desEus},
                                {"NUM_FORMATOS", std::to_string(m_colFormatos->Count())}})
            ok = plataforma::Atrapar("Guardar Formato",
                                     [&] { EscribirClaveFormato(doc, "General", par.first, par.second); }) &&
                 ok;
        // The position in the collection becomes the section number, and booGuardar stores it in
        // the format. One that fails does not stop the ones after it.
        for (long i = 1; i <= m_colFormatos->Count(); ++i) {
            ok = plataforma::Atrapar("Guardar Formato", [&] {
                     return m_colFormatos->Item(i).Como<clsFPFormato>()->booGuardar(doc, i);
                 }) && ok;
        }
        return ok;
    });
}

bool clsFPFichero::booGuardarCampo(const std::string& p_strFormato, const std::string& p_strCampo)
{
    const std::string titulo = "Guadar Campo: '" + p_strCampo + "' del Formato '" + p_strFormato + "'.";
    if (m_fichero.empty()) {
        Informar("No se puede guardar un campo sin haber cargado antes el fichero.", titulo);
        return false;
    }
    return plataforma::Atrapar(titulo, [&] {
        // The section to write is chosen by the numbers of the format and the field. They are
        // recounted first because the collections may have changed since the load.
        GenerarDatosCalculados();
        const auto f = Formato(p_strFormato);
        const auto c = f->colCampos()->Item(std::string_view(p_strCampo)).Como<clsFPCampo>();
        return c->booGuardar(m_fichero, f->strClaveFormatoINI(), c->lngNumero());
    });
}

// Puts p_objCampo in the place of the field with the same name, then saves that field if a file is
// loaded. With no file the change stays in memory and counts as success. If the save fails, the
// replacement in memory is not undone.
bool clsFPFichero::booModificarCampo(const std::string& p_strFormato, std::shared_ptr<clsFPCampo>& p_objCampo)
{
    // An unknown format yields a null pointer here, which the next test turns into a message
    // naming it.
    const auto f = plataforma::Atrapar("Modificar Campo", std::shared_ptr<clsFPFormato>(),
                                       [&] { return Formato(p_strFormato); });
    if (!f) {
        plataforma::MsgBox("No se pudo hallar el formato '" + p_strFormato + "'.");
        return false;
    }
    return plataforma::Atrapar("Modificar Campo", [&] {
        if (!p_objCampo)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido);
        const std::string nombre = p_objCampo->strNombre();
        auto campos = f->colCampos();
        const long pos = campos->Indice(nombre);
        if (pos == 0) {
            Informar(plataforma::DescripcionError(plataforma::errLlamadaNoValida), "Modificar Campo");
            plataforma::MsgBox("No se pudo encontrar el campo '" + nombre + "' del formato '" + p_strFormato +
                               "'.");
            return false;
        }
        // The new field must keep the old key and position, since the position gives the field its
        // number. With three fields, replacing the second leaves two, and 2 <= 2 inserts before
        // the present second; replacing the third also leaves two, and 3 <= 2 fails, so it is
        // appended.
        const std::string clave = campos->Clave(pos);
        campos->Remove(pos);
        if (pos <= campos->Count())
            campos->Add(p_objCampo, clave, pos);
        else
            campos->Add(p_objCampo, clave);
        // Has to come before the save: it gives the new object its number, which selects the
        // section, and refreshes the format's length and key fields.
        f->GenerarDatosCalculados();
        if (m_fichero.empty())
            return true;
        return f->booGuardarCampo(m_fichero, *p_objCampo);
    });
}

bool clsFPFichero::booFTO_MAC(const std::string& p_strRegistro, Coleccion& p_colValores,
                              std::string& p_strFormato, bool p_booValidar,
                              bool p_booRecuperarValoresNoImportables, Coleccion* p_colErrores)
{
    return booRecuperarValoresRegistro(p_strRegistro, p_colValores, p_strFormato, p_booValidar,
                                       p_booRecuperarValoresNoImportables, p_colErrores, true);
}

// p_strFormato works both ways: a name given by the caller is used without checking the record's
// keys, while an empty one is filled with the format found. Values are keyed by field name, or by
// counter when p_booPorContador is set.
bool clsFPFichero::booRecuperarValoresRegistro(const std::string& p_strRegistro, Coleccion& p_colValores,
                                               std::string& p_strFormato, bool p_booValidar,
                                               bool p_booRecuperarValoresNoImportables,
                                               Coleccion* p_colErrores, bool p_booPorContador)
{
    Coleccion propia;
    // Messages go to a local collection when the caller passes none, so the code below need not
    // test the pointer.
    Coleccion& errores = p_colErrores ? *p_colErrores : propia;
    return plataforma::Atrapar("Validar Registro", [&] {
        if (p_strFormato.empty()) {
            // The first format whose key fields match wins, so the order of the collection decides
            // between formats that would both accept the record.
            for (const auto& v : *m_colFormatos) {
                const auto f = v.Como<clsFPFormato>();
                if (f->booIdentificarRegistro(p_strRegistro)) {
                    p_strFormato = f->strNombre();
                    break;
                }
            }
            if (p_strFormato.empty()) {
                errores.Add(std::string("El registro no pertenece a ninguno de los formatos posibles"));
                return false;
            }
        }
        const auto f = Formato(p_strFormato);
        f->ObtenerValores(p_strRegistro, p_colValores, p_booRecuperarValoresNoImportables, !p_booPorContador);
        return !p_booValidar || f->booValidar(p_colValores, errores, false, true);
    });
}

// Copies fixed formats into this collection as custom ones. The entries of p_colFormatos may be
// names or positions; without a list all fixed formats are taken, from the last to the first.
bool clsFPFichero::booImportarFormato(const clsProcesadorFicheros& p_ProcesadorFicheros,
                                      const Coleccion* p_colFormatos)
{
    bool ok = true;
    const Coleccion& fijos = p_ProcesadorFicheros.colFormatos();
    Coleccion trabajo;
    if (!p_colFormatos) {
        for (long n = fijos.Count(); n >= 1; --n)
            trabajo.Add(n);
    } else {
        trabajo = *p_colFormatos;
    }
    for (const auto& item : trabajo) {
        ok = plataforma::Atrapar("Importar Formato", [&] {
            const auto fijo =
                (item.IsString() ? fijos.Item(std::string_view(*item.SiTexto())) : fijos.Item(item.CLng()))
                    .Como<ClsFormato>();
            // A format with tables is skipped with a message and does not make the import fail.
            if (fijo->booTieneTabla()) {
                plataforma::MsgBox("No se puede importar el formato '" + fijo->strNombre() +
                                   "' ya que contiene tablas.");
                return true;
            }
            // A field that cannot be added turns the result false, yet the format is still added
            // with the fields that could be copied.
            bool copiado = true;
            auto nuevo = std::make_shared<clsFPFormato>();
            nuevo->strNombre(fijo->strNombre());
            for (const auto& v : fijo->colCampos()) {
                const auto c = v.Como<ClsCampo>();
                auto p = std::make_shared<clsFPCampo>();
                p->strNombre(c->strNombreCampo());
                p->booClave(c->booDefineTipo());
                p->booObligatorio(c->booObligatorio());
                p->lnglongitud(c->lngLongRealCampo());
                p->lngPosicionInicial(c->lngPosicionInicial(0));
                p->strDescripcionCAS(c->strCampoDescripcion());
                p->strDescripcionEUS("@");
                p->booModificable(!c->booDefineTipo());
                p->booImportable(c->booImportable());
                // For a key field this default is the value booIdentificarRegistro compares with
                // the record, so it decides which records the new format recognises.
                p->strValorDefecto(c->strCampoCiego());
                p->strTag("");
                const std::string& t = c->strTipoCampo();
                // Only NUM and TXT are produced: CENT becomes NUM, and a type other than these
                // three becomes TXT after a warning.
                if (t == "NUM" || t == "CENT") {
                    p->strTipo("NUM");
                } else {
                    if (t != "TXT")
                        plataforma::MsgBox("Campo de tipo no convertible '" + t +
                                           "' , se asume TEXTO.\r\n Formato: " + fijo->strNombre() +
                                           "\r\n Campo: " + c->strNombreCampo());
                    p->strTipo("TXT");
                }
                p->lngContador(c->lngContador());
                copiado = plataforma::Atrapar("Importar Formato",
                                              [&] { nuevo->colCampos()->Add(p, p->strNombre()); }) &&
                          copiado;
            }
            nuevo->GenerarDatosCalculados();
            m_colFormatos->Add(nuevo, nuevo->strNombre());
            return copiado;
        }) && ok;
    }
    return ok;
}

// Returns an empty string when the format is unknown or has no length, when a value does not fit
// its field, or when a field starts outside the record.
std::string clsFPFichero::strGenerarRegistro(const std::string& p_strFormato,
                                             const Coleccion& p_colValores) const
{
    return plataforma::Atrapar("Generar Registro", std::string(), [&] {
        const auto f = Formato(plataforma::UCase(plataforma::Trim(p_strFormato)));
        const long largo = f->lnglongitud();
        if (largo <= 0)
            return std::string();
        // One cell per character rather than per byte, because a UTF-8 character may take several
        // bytes and positions count characters. Cells no field fills stay blank, and where fields
        // overlap the later one overwrites.
        std::vector<std::string> caracteres(static_cast<size_t>(largo), " ");
        for (const auto& v : *f->colCampos()) {
            const auto c = v.Como<clsFPCampo>();
            bool correcto = true;
            const std::string texto = c->ValorSalida(p_colValores, correcto);
            if (!correcto)
                return std::string();
            // Keeps the index below within the vector, as positions start at 1 and cells at 0.
            if (c->lngPosicionInicial() <= 0 || c->lngPosicionInicial() > largo)
                plataforma::Lanzar(plataforma::errLlamadaNoValida);
            // Cuts the field at the end of the record. With a record of 10, a start of 8 and a
            // length of 5, n is min(5, 3) = 3, and cells 7 to 9 are written.
            const long n = std::min(c->lnglongitud(), largo - c->lngPosicionInicial() + 1);
            size_t byte = 0;
            for (long i = 0; i < n && byte < texto.size(); ++i) {
                const size_t ancho = plataforma::utf8::Ancho(texto, byte);
                caracteres[static_cast<size_t>(c->lngPosicionInicial() - 1 + i)] = texto.substr(byte, ancho);
                byte += ancho;
            }
        }
        std::string r;
        for (const auto& ch : caracteres)
            r += ch;
        return r;
    });
}

// Numbers the formats from 1 in collection order, the same numbering booGuardar uses for sections,
// and has each one refresh its own data. Run it after adding, removing or reordering formats.
void clsFPFichero::GenerarDatosCalculados()
{
    plataforma::Atrapar("Crear Indice Formatos", [&] {
        long n = 0;
        for (const auto& v : *m_colFormatos) {
            const auto f = v.Como<clsFPFormato>();
            f->lngNumero(++n);
            f->GenerarDatosCalculados();
        }
    });
}

void clsFPFichero::ObtenerDatosFormato(const std::string& p_strFormato, Coleccion& p_colDatos) const
{
    plataforma::Atrapar("Obtener datos Formato", [&] { Formato(p_strFormato)->ObtenerDatosFormato(p_colDatos); });
}

} // namespace tramas
