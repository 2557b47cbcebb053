// Records: any text split, verified and validated against the engine's test format. A whole
// record that its format accepts splits into a map by object and property; the record built from
// that map splits back to the same texts.
#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/ClsFormato.h"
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
// The text fields of a map, by the format's definition.
Mapa Textos(const tramas::clsProcesadorFicheros& p, const std::string& formato, const Mapa& mapa)
{
    Mapa t;
    const plataforma::Variant* v = p.colFormatos().Buscar(formato);
    const auto f = v ? v->Como<tramas::ClsFormato>() : nullptr;
    if (!f)
        return t;
    for (const tramas::ClsCampo* campo : f->Campos()) {
        if (campo->strTipoCampo() != "TXT")
            continue;
        const auto o = mapa.find(campo->strObjeto());
        if (o == mapa.end())
            continue;
        const auto k = o->second.find(campo->strPropiedad());
        // A text goes in as a value, its blanks aside, and is laid out left-aligned.
        if (k != o->second.end())
            t[o->first][k->first] = plataforma::Trim(k->second);
    }
    return t;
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
    plataforma::Coleccion hallazgos, mao;
    std::string formato;
    if (!p.booFTO_Validar_Extendida(texto, hallazgos, formato) || !p.booFTO_MAO(texto, mao, formato))
        return 0;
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
    if (!p.booFTO_MAO(rehecho, otro, otroFormato) || otroFormato != formato)
        __builtin_trap();
    // A number goes into the builder as a value (cents as units, a sign its own) and comes out of
    // the split as the field's digits: the texts are the map's part that must come back as such.
    if (Textos(p, formato, Leer(otro)) != Textos(p, formato, Leer(mao)))
        __builtin_trap();
    return 0;
}
