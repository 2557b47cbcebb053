// The import wizard's data files: any bytes processed as a file of the fixed formats or of the
// user's custom formats, in either character set; the custom formats' own file may be part of
// the input too. Every line processed is counted once, as correct, wrong or rejected, and only
// the lines taken are kept for the import, each once. A custom-format file that is refused leaves
// no custom format in the wizard; one that is taken is saved and read back to the same file.
#include "dll/deposito/BaseDatos.h"
#include "dll/ingesta/clsAsistenteImportacion.h"
#include "dll/ingesta/clsGesImportacion.h"
#include "dll/ingesta/iAppImportacion.h"
#include "dll/tramas/clsFPFichero.h"
#include "fuzz/Entrada.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
// A host that takes every record as it comes.
class Anfitrion : public ingesta::iAppImportacion
{
  public:
    void AgregarNoImportable(const std::string&, const std::string&, std::string&, std::string&,
                             ingesta::clsGesImportacion&) override
    {
    }
    bool booRechazarTodo() const override { return m_rechazar; }
    void booRechazarTodo(bool v) override { m_rechazar = v; }
    bool booIdentificarRegistrosEspeciales(std::string&, std::string&, bool&, std::string&) override
    {
        return false;
    }
    bool booValidar(plataforma::Coleccion&, const std::string&, ingesta::clsGesImportacion&, std::string&,
                    std::string&, bool&, bool&) override
    {
        return true;
    }
    bool booImportar(plataforma::Coleccion&, const std::string&, plataforma::Coleccion&, std::string&, bool&,
                     bool&, bool, plataforma::Coleccion&) override
    {
        return true;
    }

  private:
    bool m_rechazar = false;
};

const std::string& Carpeta()
{
    static const std::string carpeta = [] {
        std::string c = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "importacion");
        std::filesystem::create_directories(c);
        setenv("KTB_DATOS", c.c_str(), 1);
        return c;
    }();
    return carpeta;
}

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The definition database of the wizard's entities and messages, made once.
const std::string& Bdl()
{
    static const std::string bdl = [] {
        const std::string ruta = plataforma::UnirRuta(Carpeta(), "TR917_BDL.mdb");
        std::filesystem::remove(ruta);
        deposito::BaseDatos::Crear(ruta)->EjecutarGuion(
            Leer(std::string(KV_SOURCE_DIR) + "/datos/importacion.sql"));
        return ruta;
    }();
    return bdl;
}

// A wizard over the fixed format, or over a custom-format file alone (it then is the only format).
std::unique_ptr<ingesta::clsGesImportacion> NuevoGestor(const std::string& p_strPersonalizado)
{
    auto nuevo = std::make_unique<ingesta::clsGesImportacion>();
    nuevo->StrFicheroINI(plataforma::UnirRuta(Carpeta(), "TR917_2003.INI"));
    nuevo->strFicheroFormatoPersonalizado(p_strPersonalizado);
    nuevo->objAppImportacion(std::make_shared<Anfitrion>());
    return nuevo;
}

ingesta::clsGesImportacion& Gestor()
{
    static std::unique_ptr<ingesta::clsGesImportacion> g = [] {
        auto nuevo = NuevoGestor("");
        std::string aviso;
        if (!nuevo->booInicializar(Bdl()) ||
            !nuevo->booAgregarFormato(
                "QOT2002", std::string(KV_SOURCE_DIR) + "/dll/ingesta/tests/data/F_IMP.TXT",
                "Formato fijo", false, aviso))
            __builtin_trap();
        return nuevo;
    }();
    return *g;
}

std::shared_ptr<tramas::clsFPFormato>
Formato(const std::string& p_strNombre,
        const std::vector<std::tuple<const char*, const char*, long, long, long>>& p_colCampos)
{
    auto f = std::make_shared<tramas::clsFPFormato>();
    f->strNombre(p_strNombre);
    for (const auto& [nombre, tipo, inicio, longitud, contador] : p_colCampos) {
        auto c = std::make_shared<tramas::clsFPCampo>();
        c->strNombre(nombre);
        c->strDescripcionCAS(nombre);
        c->strTipo(tipo);
        c->lngPosicionInicial(inicio);
        c->lnglongitud(longitud);
        c->lngContador(contador);
        c->booClave(contador == 0);
        c->strValorDefecto(contador == 0 ? p_strNombre : std::string());
        c->booImportable(true);
        f->colCampos()->Add(c, nombre);
    }
    f->GenerarDatosCalculados();
    return f;
}

// A user's own layout of declarants and operations, fields in an order of its own.
ingesta::clsGesImportacion& GestorPersonalizado()
{
    static std::unique_ptr<ingesta::clsGesImportacion> g = [] {
        tramas::clsFPFichero fp;
        fp.strDescripcionCAS("Mi formato");
        fp.strDescripcionEUS("Nire formatua");
        fp.colFormatos()->Add(Formato("1", {{"TIPO", "NUM", 1, 1, 0},
                                            {"NOMBRE", "TXT", 2, 20, 2},
                                            {"NIF", "TXT", 22, 9, 28},
                                            {"EJERCICIO", "NUM", 31, 4, 25},
                                            {"PERIODO", "TXT", 35, 2, 26}}),
                              "1");
        fp.colFormatos()->Add(Formato("2", {{"TIPO", "NUM", 1, 1, 0},
                                            {"NIF_DECL", "TXT", 2, 9, 44},
                                            {"PAIS", "TXT", 11, 2, 50},
                                            {"BASE", "NUM", 13, 11, 54},
                                            {"NOMBRE", "TXT", 24, 20, 52},
                                            {"NIF_COM", "TXT", 44, 15, 51},
                                            {"CLAVE", "TXT", 59, 1, 53}}),
                              "2");
        const std::string ini = plataforma::UnirRuta(Carpeta(), "PERSONALIZADO.INI");
        auto nuevo = NuevoGestor(ini);
        if (!fp.booGuardar(ini) || !nuevo->booInicializar(Bdl()) || !nuevo->objFP())
            __builtin_trap();
        return nuevo;
    }();
    return *g;
}

// The file processed through the wizard's format (the custom one when the wizard has one).
void Procesar(ingesta::clsGesImportacion& p_Gestor, int p_intJuego, const std::string& p_strDatos)
{
    const std::string fichero = fuzz::Fichero(p_strDatos, "importar.txt");
    ingesta::clsAsistenteImportacion asistente(p_Gestor);
    asistente.strFicheroLog(plataforma::UnirRuta(plataforma::CarpetaTemporal(), "Importacion.Log"));
    asistente.Cargar();
    if (asistente.booFormatoPersonalizadoSeleccionado() != (p_Gestor.objFP() != nullptr))
        __builtin_trap();
    for (long n = 0; n < asistente.lngNumEntidades(); ++n)
        asistente.Marcar(n, true);
    asistente.ElegirJuego(p_intJuego);
    asistente.strFichero(fichero);
    asistente.CargarPanelProceso();
    asistente.ProcesarFichero();
    long tomados = 0;
    for (const auto& f : asistente.colFilasProceso()) {
        if (f.lngProcesados != f.lngCorrectos + f.lngErroneos + f.lngRechazados || f.lngErroneos < 0)
            __builtin_trap();
        tomados += f.lngCorrectos + f.lngErroneos;
    }
    // A refused line leaves nothing to import; every line taken is kept once.
    if (!asistente.booFallo() && asistente.lngDatosImportar() != tomados)
        __builtin_trap();
}

// A custom-format file of the input: refused, it leaves no custom format; taken, it saves and
// loads back to the same file, and the data go through it.
void ProcesarPersonalizado(const std::string& p_strDefinicion, int p_intJuego, const std::string& p_strDatos)
{
    const std::string ini = fuzz::Fichero(p_strDefinicion, "FORMATOS.INI");
    auto gestor = NuevoGestor(ini);
    if (!gestor->booInicializar(Bdl())) {
        if (gestor->objFP())
            __builtin_trap();
        ingesta::clsAsistenteImportacion asistente(*gestor);
        asistente.Cargar();
        if (!asistente.Formatos().empty() || asistente.booFormatoPersonalizadoSeleccionado())
            __builtin_trap();
        return;
    }
    if (!gestor->objFP())
        __builtin_trap();
    const std::string copia = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "FORMATOS_COPIA.INI");
    const std::string otra = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "FORMATOS_OTRA.INI");
    if (gestor->objFP()->booGuardar(copia)) {
        tramas::clsFPFichero leido;
        if (!leido.booCargar(copia) || !leido.booGuardar(otra) || Leer(copia) != Leer(otra))
            __builtin_trap();
    }
    Procesar(*gestor, p_intJuego, p_strDatos);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    // The first byte chooses the character set (bit 0), the custom formats (bit 1) and, with
    // them, whether the custom-format file is the input's first part (bit 2); the rest is the
    // data file, after a 0x00 that ends the custom-format file when there is one.
    const int opciones = tamano > 0 ? datos[0] : 0;
    const int juego = opciones & 1;
    const std::string resto = tamano > 0 ? fuzz::Texto(datos + 1, tamano - 1) : std::string();
    if (!(opciones & 2)) {
        Procesar(Gestor(), juego, resto);
    } else if (!(opciones & 4)) {
        Procesar(GestorPersonalizado(), juego, resto);
    } else {
        const auto partes = fuzz::Partes(resto, 2);
        ProcesarPersonalizado(partes[0], juego, partes[1]);
    }
    return 0;
}
