// File to file front of our DCL implode and explode, with the fixed settings that every stream
// of the system uses: dictionary of 4096 bytes and ASCII literals.
#include "dll/anexos/clsCompresorPkware.h"

#include "dll/anexos/Dcl.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Carpetas.h"
#include "plataforma/ErrorVB.h"
#include "plataforma/Mensajes.h"

#include <atomic>
#include <fstream>

namespace anexos
{

namespace
{

constexpr int kDiccionario = 4096;
constexpr ModoDcl kModo = ModoDcl::Ascii;

// A failure of the call itself shows its text in a box with no title or icon.
template <typename F> bool Protegido(F&& f)
{
    return plataforma::AtraparCon(
        [](const plataforma::ErrorVB& e) { plataforma::MsgBox(e.Description(), plataforma::vbOKOnly, ""); },
        false, std::forward<F>(f));
}

std::atomic<long>& Compresiones()
{
    static std::atomic<long> n{0};
    return n;
}

} // namespace

long clsCompresorPkware::lngCompresiones()
{
    return Compresiones();
}

bool clsCompresorPkware::bPKWExtract(const std::string& sSource, const std::string& sDestiny)
{
    return Protegido([&] {
        std::ifstream entrada(plataforma::ResolverRuta(sSource), std::ios::binary);
        if (!entrada)
            return false;
        std::ofstream salida(plataforma::ResolverRuta(sDestiny), std::ios::binary | std::ios::trunc);
        if (!salida)
            return false;
        const Dcl::Resultado r = Dcl::Explode(entrada, salida);
        salida.close();
        return r == Dcl::Correcto && !salida.fail();
    });
}

bool clsCompresorPkware::bPKWCompress(const std::string& sSource, const std::string& sDestiny)
{
    ++Compresiones();
    return Protegido([&] {
        std::ofstream salida(plataforma::ResolverRuta(sDestiny), std::ios::binary | std::ios::trunc);
        std::ifstream entrada(plataforma::ResolverRuta(sSource), std::ios::binary);
        if (!salida || !entrada)
            return false;
        const Dcl::Resultado r = Dcl::Implode(entrada, salida, kModo, kDiccionario);
        salida.close();
        return r == Dcl::Correcto && !salida.fail();
    });
}

bool clsCompresorPkware::bPKWCompressEnMemoria(const std::string& sSource, std::string& sDatos)
{
    ++Compresiones();
    sDatos.clear();
    return plataforma::Callar(false, [&] {
        const auto entrada = plataforma::LeerFichero(plataforma::ResolverRuta(sSource));
        if (!entrada)
            return false;
        return Dcl::Implode(*entrada, sDatos, kModo, kDiccionario) == Dcl::Correcto;
    });
}

} // namespace anexos
