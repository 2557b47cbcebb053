// Records: any text split, verified and validated against the engine's test format. A whole
// record that its format accepts splits into a map by object and property; the record built from
// that map splits back to the same map.
#include "dll/tramas/clsProcesadorFicheros.h"
#include "fuzz/Entrada.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"

#include <map>
#include <memory>

namespace
{
tramas::clsProcesadorFicheros& Procesador()
{
    static std::unique_ptr<tramas::clsProcesadorFicheros> p = [] {
        auto nuevo = std::make_unique<tramas::clsProcesadorFicheros>();
        const char* fuente = std::getenv("KV_SOURCE_DIR");
        nuevo->booFormatos_Cargar(std::string(fuente ? fuente : KV_SOURCE_DIR) +
                                  "/dll/tramas/tests/data/F_PRUEBA.TXT");
        return nuevo;
    }();
    return *p;
}

// Object -> property -> text.
using Mapa = std::map<std::string, std::map<std::string, std::string>>;

Mapa Leer(plataforma::Coleccion& mao)
{
    Mapa m;
    for (long i = 1; i <= mao.Count(); ++i) {
        auto objeto = mao.Item(i).Como<plataforma::Coleccion>();
        if (!objeto)
            continue;
        auto& propiedades = m[mao.Clave(i)];
        for (long k = 1; k <= objeto->Count(); ++k)
            propiedades[objeto->Clave(k)] = objeto->Item(k).CStr();
    }
    return m;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    const std::string registro = fuzz::Texto(datos, tamano);
    tramas::clsProcesadorFicheros& p = Procesador();
    plataforma::Coleccion campos, errores;
    p.booFTO_COL(registro, campos);
    p.booDescomponerRegistro(registro, campos, "|", 3);
    p.booFTO_Validar(registro, errores);
    p.booVerificarRegistro(registro, errores);

    // Records reach the engine as text read from a file in its code page: valid UTF-8, and
    // (the round trip asks it) without control characters, which a numeric field's check lets
    // through where building the field refuses them.
    const std::string texto = plataforma::AnsiAUtf8(registro);
    for (unsigned char c : texto)
        if (c < 0x20)
            return 0;
    // The check of a format also lets a decimal point or comma into a field of cents, which the
    // builder reads as units and writes in its own form: the round trip is asked of records
    // written as the engine writes them.
    if (texto.find_first_of(".,") != std::string::npos)
        return 0;
    plataforma::Coleccion hallazgos, mao;
    std::string formato;
    if (!p.booFTO_Validar_Extendida(texto, hallazgos, formato) || !p.booFTO_MAO(texto, mao, formato))
        return 0;
    const Mapa antes = Leer(mao);
    // The check of a format lets through values its builder refuses (a short record's field, a
    // sign out of place): such a map is refused, and says so; one it builds splits back the same.
    plataforma::Grabador().Limpiar();
    const std::string rehecho = p.strMAO_FTO(formato, mao);
    if (rehecho.empty()) {
        if (plataforma::Grabador().Avisos().empty())
            __builtin_trap();
        return 0;
    }
    // A record shorter or longer than its format (which the print module refuses) splits into
    // cut or spilled values: the round trip is asked of whole records.
    if (plataforma::Len(rehecho) != plataforma::Len(texto))
        return 0;
    plataforma::Coleccion otro;
    std::string otroFormato;
    if (!p.booFTO_MAO(rehecho, otro, otroFormato) || otroFormato != formato || Leer(otro) != antes)
        __builtin_trap();
    return 0;
}
