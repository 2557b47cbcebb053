// Building, cutting and appending the print module's error records.
#include "dll/ajustes/ClsGestorErrores.h"

#include "dll/ajustes/ModAjustes.h"
#include "dll/tramas/ClsCampo.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <algorithm>
#include <cerrno>
#include <iterator>

namespace ajustes
{

namespace
{
// Closes the error file however the writer ends.
struct FicheroAbierto {
    // Null means there is nothing to close. booConFichero sets it back to null after its own
    // fclose, so the destructor never closes the same stream twice.
    std::FILE* f = nullptr;
    // This path serves an exception leaving the writer. The result of fclose is ignored because a
    // destructor has no way to report it; the normal path checks it in booConFichero.
    ~FicheroAbierto()
    {
        if (f) {
            std::fclose(f);
        }
    }
};
} // namespace

// The result of the load is not examined, so construction does not depend on a work file.
// booInicializar can later replace this layout with the one from a definition file.
ClsGestorErrores::ClsGestorErrores()
{
    booCargarDisenoIncorporado();
}

bool ClsGestorErrores::booCargarDisenoIncorporado()
{
    // The engine loads only from a file.
    const std::string fichero = plataforma::GetTempFileName("", "LOG");
    if (fichero.empty()) {
        return false;
    }
    std::string bytes;
    for (const std::string& linea : DefinicionErroresIncorporada()) {
        // With '?' as substitute the conversion cannot fail for a single character, so each
        // built-in line reaches the work file.
        bytes += plataforma::Utf8AAnsi(linea, '?') + "\r\n";
    }
    // The engine is asked to load only after the write has succeeded, so it never parses a partly
    // written layout.
    const bool ok =
        plataforma::EscribirFichero(fichero, bytes) && m_objProcesador.booFormatos_Cargar(fichero);
    // The work file is removed on failure too. This must stay after the load, which reads it.
    std::remove(fichero.c_str());
    return ok;
}

std::string ClsGestorErrores::strCodigoErroresEjecucion() const
{
    return m_strCodigoErroresEjecucion;
}

void ClsGestorErrores::strCodigoErroresEjecucion(const std::string& p_strCodigo)
{
    m_strCodigoErroresEjecucion = p_strCodigo;
}

std::string ClsGestorErrores::strFicheroErrores() const
{
    return m_strFicheroErrores;
}

// The name is stored as given. It is checked and resolved each time booConFichero opens the file,
// so a bad name shows up at the first write and not here.
void ClsGestorErrores::strFicheroErrores(const std::string& p_strFichero)
{
    m_strFicheroErrores = p_strFichero;
}

bool ClsGestorErrores::booDisenoUtilizable() const
{
    // Two things can be missing: the entry itself, or a ClsFormato inside it. Both end in a null
    // pointer and the answer false.
    const plataforma::Variant* formato = m_objProcesador.colFormatos().Buscar("ERROR");
    auto error = formato ? formato->Como<tramas::ClsFormato>() : nullptr;
    if (!error) {
        return false;
    }
    // An entry's values go to the fields by their place: a layout whose fields are not the
    // entry's, in its order, would write the kind where the reader does not look, and a
    // serious entry would read as none. The kind needs its three letters.
    static const char* const campos[] = {"CORRELATIVO", "SEPARADOR_1",  "REFERENCIA",
                                         "SEPARADOR_2", "CODIGO_ERROR", "SEPARADOR_3",
                                         "TIPO_ERROR",  "SEPARADOR_4",  "DESCRIPCION_ERROR"};
    const auto& lista = error->Campos();
    if (lista.size() != std::size(campos)) {
        return false;
    }
    // The size check above keeps both arrays in step and makes the index 6 below valid. Names are
    // compared without regard to case, but their order must match exactly.
    for (size_t i = 0; i < lista.size(); ++i) {
        if (!plataforma::IgualesSinCaso(lista[i]->strNombreCampo(), campos[i]) ||
            lista[i]->intLongCampo() <= 0) {
            return false;
        }
    }
    // Index 6 is TIPO_ERROR. Three characters hold "GRV"; the built-in layout gives it five, which
    // also fits the "-----" of continuation lines.
    return lista[6]->intLongCampo() >= 3;
}

// A missing file is refused before the engine is touched, so the layout already loaded stays in
// use. A file that loads badly, or loads without the expected fields, is replaced by the built-in
// layout, and the call still reports failure.
bool ClsGestorErrores::booInicializar(const std::string& p_strFichero)
{
    return plataforma::Atrapar("Formato De Errores", [&] {
        if (p_strFichero.empty() || !plataforma::ExisteFichero(p_strFichero)) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        if (!m_objProcesador.booFormatos_Cargar(p_strFichero) || !booDisenoUtilizable()) {
            // The engine drops what it held when a load fails; the run's own serious error
            // must still reach the file.
            booCargarDisenoIncorporado();
            plataforma::Lanzar(plataforma::errLlamadaNoValida,
                               "No se pudo cargar el formato de errores de '" + p_strFichero + "'.");
        }
    });
}

// Shared by the list writer and the single-item writer. The answer is false both when an error is
// trapped here and when the writer itself returns false, so callers can't tell the two apart.
template <class F> bool ClsGestorErrores::booConFichero(F escribir)
{
    return plataforma::Atrapar("Grabar Error", [&] {
        if (plataforma::Trim(m_strFicheroErrores).empty()) {
            plataforma::Lanzar(plataforma::errFicheroNoEncontrado);
        }
        FicheroAbierto fichero;
        // Append mode creates the file if needed and keeps earlier records. Binary mode leaves the
        // CR LF that booEscribirLinea adds as it is.
        fichero.f = std::fopen(plataforma::ResolverRuta(m_strFicheroErrores).c_str(), "ab");
        if (!fichero.f) {
            // errno has to be read before another call can change it. As append mode creates a
            // missing file, ENOENT here points to a missing folder in the path.
            plataforma::Lanzar(errno == ENOENT || errno == ENOTDIR ? plataforma::errRutaNoEncontrada
                                                                   : plataforma::errPermisoDenegado);
        }
        // The result is kept rather than returned at once, so the file is closed and the close
        // checked even when an item was refused.
        bool ok = escribir(fichero.f);
        if (std::fclose(fichero.f) != 0) {
            // The stream is gone even when fclose fails, so the pointer is cleared before the
            // error unwinds through the destructor.
            fichero.f = nullptr;
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        }
        fichero.f = nullptr;
        return ok;
    });
}

// The file stays open for the whole list, and items written before a failing one remain in it. An
// empty list still opens the file, so it can create an empty one, and succeeds.
bool ClsGestorErrores::booGrabarListaErrores(plataforma::Coleccion& p_Errores)
{
    return booConFichero([&](std::FILE* f) {
        for (plataforma::Variant& item : p_Errores) {
            auto error = item.Como<plataforma::Coleccion>();
            if (!error) {
                plataforma::MsgBox(plataforma::DescripcionError(plataforma::errTiposNoCoinciden),
                                   plataforma::vbInformation, "Escribir Fichero Errores");
                return false;
            }
            if (!booEscribirError(f, *error)) {
                return false;
            }
        }
        return true;
    });
}

// The item goes through the same path as collected ones. An empty description still leaves a "GRV"
// line, because booEscribirError supplies an empty piece for it.
bool ClsGestorErrores::booGrabarErrorEjGrave(const std::string& p_strDescripcion, const std::string& p_strRef)
{
    plataforma::Coleccion errores;
    if (!booActualizarColeccionErrores(0, m_strCodigoErroresEjecucion, "GRV", p_strDescripcion, p_strRef,
                                       errores)) {
        return false;
    }
    return booGrabarListaErrores(errores);
}

// Takes a single item, the keyed collection built by booActualizarColeccionErrores, and not a list
// of items.
bool ClsGestorErrores::booGrabarError(plataforma::Coleccion& p_Errores)
{
    return booConFichero([&](std::FILE* f) { return booEscribirError(f, p_Errores); });
}

bool ClsGestorErrores::booActualizarColeccionErrores(int32_t p_intNumeroDeclaracion,
                                                     const std::string& p_strCodigo,
                                                     const std::string& p_strTipo,
                                                     const std::string& p_strDescripcion,
                                                     const std::string& p_strReferencia,
                                                     plataforma::Coleccion& p_colErrores)
{
    return plataforma::Atrapar("Actualizar Coleccion de Errores", [&] {
        auto error = plataforma::NuevaColeccion();
        error->Add(p_intNumeroDeclaracion, "CORRELATIVO");
        error->Add(p_strCodigo, "CODIGO");
        error->Add(p_strTipo, "TIPO");
        error->Add(p_strDescripcion, "DESCRIPCION");
        error->Add(p_strReferencia, "REFERENCIA");
        // Added last, once its five values are in, so a failure on the way leaves the caller's
        // collection without a half-filled item. The keys are those booEscribirError looks up.
        p_colErrores.Add(plataforma::Variant(error));
    });
}

bool ClsGestorErrores::booEscribirError(std::FILE* p_intFichero, plataforma::Coleccion& p_Error)
{
    std::vector<std::string> registros;
    const bool construidos = plataforma::Atrapar("Escribir Fichero Errores", [&] {
        const int32_t correlativo = p_Error.Item("CORRELATIVO").CLng();
        std::string codigo = p_Error.Item("CODIGO").CStr();
        std::string tipo = p_Error.Item("TIPO").CStr();
        const std::string descripcion = p_Error.Item("DESCRIPCION").CStr();
        const std::string referencia = p_Error.Item("REFERENCIA").CStr();

        std::vector<std::string> trozos;
        DescomponerDescripcion(descripcion, trozos);
        // A serious item without text still leaves its line, or the run would read as a success.
        if (trozos.empty() && plataforma::Trim(tipo) == "GRV") {
            trozos.emplace_back();
        }
        // Every record is built before anything is written, so an item is written whole or not at all.
        for (const std::string& trozo : trozos) {
            plataforma::Coleccion datos;
            // The nine values follow the field order that booDisenoUtilizable demands, with empty
            // texts for the four separators. Changing one order without the other would move
            // values into the wrong fields.
            for (const std::string& v : {std::to_string(correlativo), std::string(), referencia,
                                         std::string(), codigo, std::string(), tipo, std::string(), trozo}) {
                datos.Add(v);
            }
            std::string registro = m_objProcesador.strCOL_FTO("ERROR", datos);
            if (registro.empty()) {
                plataforma::Lanzar(plataforma::errLlamadaNoValida,
                                   "No se pudo generar el registro de error '" + codigo + "'.");
            }
            registros.push_back(std::move(registro));
            // Only the first piece carries the item's code and kind. Code "102" with 90 unbroken
            // letters and a width of 80 gives one record "102"/"GRV" and one "000"/"-----", both
            // with the same serial number and reference.
            codigo = "000";
            tipo = "-----";
        }
    });
    if (!construidos) {
        return false;
    }
    for (const std::string& registro : registros) {
        if (!booEscribirLinea(p_intFichero, registro)) {
            return false;
        }
    }
    return true;
}

// Cuts at the last blank that fits. With a width of 5, "abc defgh" gives "abc" and then " defgh":
// the blank stays at the head of the next piece, so the pieces joined give back the description.
void ClsGestorErrores::DescomponerDescripcion(const std::string& p_strDescripcion,
                                              std::vector<std::string>& p_colTrozos)
{
    // A width of 0 would produce empty pieces and the loop would never end, hence the minimum of
    // 1.
    const long n = std::max<long>(1, m_objProcesador.lngLongitudCampo("ERROR", "", "DESCRIPCION_ERROR"));
    std::string resto = p_strDescripcion;
    while (!resto.empty()) {
        const bool cortado = plataforma::Atrapar("Descomponer Descripción", [&] {
            std::string trozo;
            if (plataforma::Len(resto) <= n) {
                trozo = resto;
            } else {
                // One character beyond the width is examined, so a word that ends exactly at the
                // limit stays whole: with width 5, "abcde fg" finds its blank at position 6 and
                // yields "abcde".
                const std::string cabeza = plataforma::Left(resto, n + 1);
                const long blanco = plataforma::InStrRev(cabeza, " ");
                trozo = blanco > 1 ? plataforma::Left(cabeza, blanco - 1) : std::string();
                if (trozo.empty()) {
                    // No usable blank means a cut inside the word. A leading blank does not count
                    // towards the width, so such a piece may be one character longer than the
                    // field.
                    trozo = plataforma::Left(resto, resto[0] == ' ' ? n + 1 : n);
                }
            }
            p_colTrozos.push_back(trozo);
            resto = plataforma::Mid(resto, plataforma::Len(trozo) + 1);
        });
        if (!cortado) {
            // Dropping one character after a trapped error guarantees progress; retrying the same
            // text could repeat the error endlessly.
            resto = plataforma::Mid(resto, 2);
        }
    }
}

// The whole line is converted before any byte is written, so a character without a Windows-1252
// form leaves nothing of that line in the file.
bool ClsGestorErrores::booEscribirLinea(std::FILE* p_intFichero, const std::string& p_strLinea)
{
    return plataforma::Atrapar("Escritura De Fichero Errores", [&] {
        auto bytes = plataforma::Utf8AAnsi(p_strLinea);
        if (!bytes) {
            plataforma::Lanzar(plataforma::errLlamadaNoValida,
                               "El carácter '" + plataforma::PrimerCaracterSinAnsi(p_strLinea) +
                                   "' no se puede escribir en el fichero de errores.");
        }
        *bytes += "\r\n";
        // fwrite may only fill the buffer, so each line is flushed to make a write failure show up
        // on the record that caused it.
        if (std::fwrite(bytes->data(), 1, bytes->size(), p_intFichero) != bytes->size() ||
            std::fflush(p_intFichero) != 0) {
            plataforma::Lanzar(plataforma::errPermisoDenegado);
        }
    });
}

} // namespace ajustes
