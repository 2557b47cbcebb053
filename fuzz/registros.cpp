// Records: any text split, verified and validated against the engine's test format. A whole
// record that its format accepts splits into a map by object and property; the record built from
// that map splits back to the same texts.
#include "dll/tramas/ClsCampo.h"
#include "dll/tramas/ClsFormato.h"
#include "dll/tramas/TipoCampo.h"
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

// The value each field of a map stands for, as the builder takes it: a text without its blanks
// (it is laid out left-aligned), a number without the type's prefix and suffix, cents with their
// point. With `poner`, the map's texts are replaced by those values.
Mapa Valores(const tramas::ClsFormato& f, plataforma::Coleccion& mapa, bool poner)
{
    Mapa t;
    for (const tramas::ClsCampo* campo : f.Campos()) {
        const plataforma::Variant* o = mapa.Buscar(campo->strObjeto());
        const auto objeto = o ? o->Como<plataforma::Coleccion>() : nullptr;
        if (!objeto || !objeto->Existe(campo->strPropiedad()))
            continue;
        plataforma::Variant& item = objeto->Item(campo->strPropiedad());
        std::string valor = item.CStr();
        const tramas::TipoCampo& tipo = campo->tipo();
        using F = tramas::TipoCampo::Formateo;
        if (tipo.formateo() == F::Txt) {
            valor = plataforma::Trim(valor);
        } else {
            const size_t fuera = tipo.strPrefijo().size() + tipo.strSufijo().size();
            valor = valor.size() >= fuera ? valor.substr(tipo.strPrefijo().size(), valor.size() - fuera) : "";
            if ((tipo.formateo() == F::Cent || tipo.formateo() == F::CentSigno) && valor.size() >= 2)
                valor.insert(valor.size() - 2, ".");
        }
        t[campo->strObjeto()][campo->strPropiedad()] = valor;
        if (poner)
            item = plataforma::Variant(valor);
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
    // (the round trip asks it) without the tabs and line ends that building a field drops.
    const std::string texto = plataforma::AnsiAUtf8(registro);
    for (char c : texto)
        if (c == '\t' || c == '\n' || c == '\r')
            return 0;
    plataforma::Coleccion hallazgos, mao;
    std::string formato;
    if (!p.booFTO_Validar_Extendida(texto, hallazgos, formato) || !p.booFTO_MAO(texto, mao, formato))
        return 0;
    // A map its builder refuses says so: a short record's cut values, or (the split leaves
    // tables out) any record of a format with a table. A record shorter or longer than its
    // format (which the print module refuses) splits into cut or spilled values: the round trip
    // is asked of whole records, which hold only what the builder writes.
    const plataforma::Variant* v = p.colFormatos().Buscar(formato);
    const auto f = v ? v->Como<tramas::ClsFormato>() : nullptr;
    if (!f)
        __builtin_trap();
    const Mapa valores = Valores(*f, mao, true);
    plataforma::Grabador().Limpiar();
    const std::string rehecho = p.strMAO_FTO(formato, mao);
    if (rehecho.empty()) {
        if (plataforma::Grabador().Avisos().empty())
            __builtin_trap();
        return 0;
    }
    if (plataforma::Len(texto) != f->lnglongitud())
        return 0;
    if (plataforma::Len(rehecho) != plataforma::Len(texto))
        __builtin_trap();
    plataforma::Coleccion otro;
    std::string otroFormato;
    if (!p.booFTO_MAO(rehecho, otro, otroFormato) || otroFormato != formato)
        __builtin_trap();
    // Every field, text or number, comes back as the value it was built from.
    if (Valores(*f, otro, false) != valores)
        __builtin_trap();
    return 0;
}
