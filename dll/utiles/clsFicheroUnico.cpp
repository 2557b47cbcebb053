// Unique files held open under an exclusive flock: a name is taken while someone holds its
// file, so a file nobody holds is taken over and emptied.
#include "dll/utiles/clsFicheroUnico.h"

#include "dll/utiles/FuncionesBasicas.h"

#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/Texto.h"

#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <unistd.h>

namespace utiles
{

// Reserves a file name by creating the file and keeping its descriptor locked. strCrear stores the
// settings it is given, then offers one counter after another to AbrirExclusivo until a file is
// obtained. booCerrar gives up the lock but keeps the name, so that booBorrar, which closes first,
// can still delete the file later; the destructor relies on this.
clsFicheroUnico::~clsFicheroUnico()
{
    booBorrar();
}

void clsFicheroUnico::strFileExt(const std::string& p_strFileExt)
{
    if (booFB_StrVacio(p_strFileExt) || p_strFileExt == ".")
        return;
    // The dot is optional: "txt" and ".txt" both store ".txt", while ".tar.gz" is ignored and the
    // earlier extension stays.
    if (p_strFileExt[0] != '.')
        m_strFileExt = "." + p_strFileExt;
    else if (p_strFileExt.find('.', 1) == std::string::npos)
        m_strFileExt = p_strFileExt;
}

void clsFicheroUnico::strPath(const std::string& p_strPath)
{
    if (!booFB_StrVacio(p_strPath))
        m_strPath = strFB_AddBS(p_strPath);
}

bool clsFicheroUnico::AbrirExclusivo(const std::string& p_strRuta)
{
    // O_TRUNC is left out because it would empty a file that someone else still holds; ftruncate
    // does it once the lock is held.
    const int fd = ::open(p_strRuta.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    // LOCK_NB makes a taken file fail at once instead of waiting, so strCrear can go on to the
    // next counter.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        return false;
    }
    m_intFichero = fd;
    return true;
}

std::string clsFicheroUnico::strCrear(const plataforma::Variant& p_strPath,
                                      const plataforma::Variant& p_strPrefijo,
                                      const plataforma::Variant& p_intLongitud,
                                      const plataforma::Variant& p_strFileExt,
                                      const plataforma::Variant& p_intCodigoInicio)
{
    if (m_booAbierto)
        return {};
    // No member shows a message: a name that cannot be made is the empty text.
    return plataforma::Callar<std::string>(std::string{}, [&]() -> std::string {
        if (!p_strPath.IsEmpty())
            strPath(p_strPath.CStr());
        if (!p_strPrefijo.IsEmpty())
            m_strPrefijo = p_strPrefijo.CStr();
        if (!p_intLongitud.IsEmpty())
            m_intLongitud = p_intLongitud.CInt();
        if (!p_strFileExt.IsEmpty())
            strFileExt(p_strFileExt.CStr());
        int64_t contador = p_intCodigoInicio.IsEmpty() ? 0 : p_intCodigoInicio.CLng();

        // The length covers prefix and number but not the extension: 8 with the prefix "AB" leaves
        // 6 digits.
        const long digitos = m_intLongitud - plataforma::Len(m_strPrefijo);
        if (booFB_StrVacio(m_strPath) || !plataforma::ExisteCarpeta(m_strPath) || m_intLongitud == 0 ||
            digitos < 1)
            return {};
        // 6 digits give 1000000 - 1 = 999999. The loop stops once past the int32_t range, so a
        // great length cannot overflow maximo.
        int64_t maximo = 1;
        for (long i = 0; i < digitos && maximo <= std::numeric_limits<int32_t>::max(); ++i)
            maximo *= 10;
        maximo -= 1;

        do {
            const std::string codigo = strFB_AlinNumeroDer(std::to_string(contador), digitos, "0");
            const std::string nombre = m_strPrefijo + codigo + m_strFileExt;
            const std::string ruta = m_strPath + nombre;
            if (AbrirExclusivo(ruta)) {
                m_strCodigo = codigo;
                m_strFileName = nombre;
                m_booAbierto = true;
                return ruta;
            }
            ++contador;
            if (contador > std::numeric_limits<int32_t>::max())
                return {};
        } while (contador <= maximo);
        return {};
    });
}

bool clsFicheroUnico::booCerrar()
{
    if (!m_booAbierto)
        return false;
    ::close(m_intFichero); // a failing close is ignored; the lock goes with the descriptor
    m_intFichero = -1;
    m_booAbierto = false;
    return true;
}

bool clsFicheroUnico::booBorrar()
{
    booCerrar();
    const std::string ruta = m_strPath + m_strFileName;
    // Before the first creation there is no file name and ruta would be the bare folder, which
    // remove can delete when it is empty.
    if (m_strFileName.empty() || ruta.empty())
        return false;
    return std::remove(ruta.c_str()) == 0;
}

} // namespace utiles
