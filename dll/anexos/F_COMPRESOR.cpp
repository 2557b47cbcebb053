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

#include <sys/stat.h>
#include <zip.h>

#include <chrono>
#include <cstdio>
#include <ctime>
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

// libzip's side of a member made as it is packed.
zip_int64_t LeerFlujo(void* p_estado, void* p_datos, zip_uint64_t p_lngBytes, zip_source_cmd_t p_orden)
{
    auto& flujo = *static_cast<F_COMPRESOR::Flujo*>(p_estado);
    switch (p_orden) {
    case ZIP_SOURCE_OPEN:
        return flujo.Abrir() ? 0 : -1;
    case ZIP_SOURCE_READ:
        return flujo.Leer(static_cast<char*>(p_datos), static_cast<size_t>(p_lngBytes));
    case ZIP_SOURCE_CLOSE:
        return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(p_datos);
        zip_stat_init(st);
        st->size = flujo.lngTamano;
        st->mtime = std::time(nullptr);
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: {
        auto* e = static_cast<int*>(p_datos);
        e[0] = ZIP_ER_READ;
        e[1] = 0;
        return 2 * sizeof(int);
    }
    case ZIP_SOURCE_FREE:
        return 0;
    case ZIP_SOURCE_GET_FILE_ATTRIBUTES: {
        // Stored as a private work file would be, which is what such a member stands for.
        auto* atributos = static_cast<zip_file_attributes_t*>(p_datos);
        atributos->valid |= ZIP_FILE_ATTRIBUTES_HOST_SYSTEM | ZIP_FILE_ATTRIBUTES_EXTERNAL_FILE_ATTRIBUTES;
        atributos->host_system = ZIP_OPSYS_UNIX;
        atributos->external_file_attributes = static_cast<zip_uint32_t>(S_IFREG | 0600) << 16;
        return sizeof(*atributos);
    }
    case ZIP_SOURCE_SUPPORTS:
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                              ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE,
                                              ZIP_SOURCE_GET_FILE_ATTRIBUTES, ZIP_SOURCE_SUPPORTS, -1);
    default:
        return -1;
    }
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

void F_COMPRESOR::AddFlujo(const std::string& p_strNombre, Flujo p_objFlujo)
{
    plataforma::Atrapar("AddFile", [&] {
        const std::string nombre = plataforma::Trim(plataforma::UCase(p_strNombre));
        if (nombre.empty())
            return;
        m_colFlujos.emplace_back(nombre, std::move(p_objFlujo));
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

bool F_COMPRESOR::booAnadirMiembro(zip_t* p_zip, const std::string& p_strNombre, zip_source_t* p_fuente)
{
    if (!p_fuente)
        return false;
    const zip_int64_t indice = zip_file_add(p_zip, p_strNombre.c_str(), p_fuente, ZIP_FL_ENC_GUESS);
    if (indice < 0) {
        zip_source_free(p_fuente);
        plataforma::Lanzar(plataforma::errFicheroExiste,
                           "El archivo '" + p_strNombre + "' ya está en la lista a comprimir");
    }
    return m_strPassword.empty() ||
           zip_file_set_encryption(p_zip, static_cast<zip_uint64_t>(indice), MetodoCifrado(),
                                   strClaveAnsi(m_strPassword).c_str()) == 0;
}

bool F_COMPRESOR::booComprimir()
{
    bool correcto = true;
    zip_t* zip = nullptr;
    const bool empezado = plataforma::Atrapar("Comprimir", [&] {
        std::remove(m_strArchivoZip.c_str()); // always written anew
        if (m_rutas.empty() && m_colFlujos.empty())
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
            correcto = booAnadirMiembro(zip, nombre, zip_source_file(zip, ruta.c_str(), 0, -1));
        }
        for (auto& [nombre, flujo] : m_colFlujos) {
            if (!correcto)
                break;
            correcto = booAnadirMiembro(zip, nombre, zip_source_function(zip, LeerFlujo, &flujo));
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
