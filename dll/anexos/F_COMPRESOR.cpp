// Packing through libzip. Each member is stored under the file's name without its folder,
// which is what the unpacking side joins back onto its destination folder.
#include "dll/anexos/F_COMPRESOR.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Mensajes.h"

#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <zip.h>

#include <chrono>
#include <cstdio>
#include <filesystem>

namespace anexos
{

namespace
{

// Traditional PKWARE encryption is what every unzip reads; AES where libzip cannot write it.
zip_uint16_t MetodoCifrado()
{
    return zip_encryption_method_supported(ZIP_EM_TRAD_PKWARE, 1) ? ZIP_EM_TRAD_PKWARE : ZIP_EM_AES_256;
}

// The watch over an archive that may not pass a size: libzip writes it into a work file of its
// own beside the archive (its name, a full stop and six characters), whose size at any moment
// is a part of the archive's. Looked at a few times a second while the archive is written.
struct Vigia {
    std::filesystem::path carpeta;
    std::string prefijo;
    int64_t maximo = 0;
    bool excedido = false;
    std::chrono::steady_clock::time_point ultimo{};
};

int Vigilar(zip_t*, void* p_estado)
{
    namespace fs = std::filesystem;
    auto& v = *static_cast<Vigia*>(p_estado);
    const auto ahora = std::chrono::steady_clock::now();
    if (ahora - v.ultimo < std::chrono::milliseconds(20))
        return 0;
    v.ultimo = ahora;
    std::error_code ec;
    for (fs::directory_iterator it(v.carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string nombre = it->path().filename().string();
        if (nombre.size() == v.prefijo.size() + 6 && nombre.compare(0, v.prefijo.size(), v.prefijo) == 0) {
            std::error_code e;
            const auto tamano = it->file_size(e);
            if (!e && tamano > static_cast<uintmax_t>(v.maximo))
                v.excedido = true;
        }
    }
    return v.excedido ? 1 : 0;
}

} // namespace

F_COMPRESOR::F_COMPRESOR() : m_colFiles(plataforma::NuevaColeccion()) {}

std::string F_COMPRESOR::strClaveAnsi(const std::string& clave)
{
    return plataforma::Utf8AAnsi(clave).value_or(clave);
}

void F_COMPRESOR::AddFile(const std::string& p_strFile)
{
    plataforma::Atrapar("AddFile", [&] {
        const std::string nombre = plataforma::Trim(plataforma::UCase(p_strFile));
        if (nombre.empty())
            return;
        m_colFiles->Add(nombre);
        m_rutas.push_back(plataforma::Trim(p_strFile));
    });
}

std::string F_COMPRESOR::strListaFiles() const
{
    std::string lista;
    // The list is for display: what was joined before a failure is shown.
    plataforma::Callar(false, [&] {
        for (const auto& v : *m_colFiles)
            lista = plataforma::Trim(lista + " \"" + plataforma::Trim(v.CStr()) + "\"");
        return true;
    });
    return lista;
}

bool F_COMPRESOR::booComprimir()
{
    bool correcto = true;
    zip_t* zip = nullptr;
    const bool empezado = plataforma::Atrapar("Comprimir", [&] {
        std::remove(m_strArchivoZip.c_str()); // always written anew
        if (m_rutas.empty())
            return false; // nothing to pack: no archive
        int error = 0;
        zip = zip_open(m_strArchivoZip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        return zip != nullptr;
    });
    if (!empezado)
        return false;
    correcto = plataforma::Atrapar("Comprimir", [&] {
        for (long i = 1; i <= m_colFiles->Count() && correcto; ++i) {
            const std::string ruta = plataforma::ResolverRuta(m_rutas[i - 1]);
            const std::string nombre = plataforma::NombreDe(m_colFiles->Item(i).CStr());
            if (!plataforma::ExisteFichero(ruta)) {
                correcto = false;
                break;
            }
            zip_source_t* fuente = zip_source_file(zip, ruta.c_str(), 0, -1);
            if (!fuente) {
                correcto = false;
                break;
            }
            const zip_int64_t indice = zip_file_add(zip, nombre.c_str(), fuente, ZIP_FL_ENC_GUESS);
            if (indice < 0) {
                zip_source_free(fuente);
                plataforma::Lanzar(plataforma::errFicheroExiste,
                                   "El archivo '" + nombre + "' ya está en la lista a comprimir");
            }
            if (!m_strPassword.empty() &&
                zip_file_set_encryption(zip, static_cast<zip_uint64_t>(indice), MetodoCifrado(),
                                        strClaveAnsi(m_strPassword).c_str()) != 0)
                correcto = false;
        }
        return correcto;
    });
    m_booExcedido = false;
    Vigia vigia;
    if (zip && correcto && m_lngMaxBytes > 0) {
        const std::filesystem::path archivo =
            std::filesystem::absolute(plataforma::ResolverRuta(m_strArchivoZip));
        vigia.carpeta = archivo.parent_path();
        vigia.prefijo = archivo.filename().string() + ".";
        vigia.maximo = m_lngMaxBytes;
        zip_register_cancel_callback_with_state(zip, Vigilar, nullptr, &vigia);
    }
    if (zip) {
        if (correcto) {
            correcto = zip_close(zip) == 0;
            m_booExcedido = vigia.excedido;
            if (!correcto)
                zip_discard(zip);
        } else {
            zip_discard(zip);
        }
    }
    if (!correcto)
        std::remove(m_strArchivoZip.c_str());
    return correcto;
}

} // namespace anexos
