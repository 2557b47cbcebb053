// The import wizard's data files: any bytes processed as a file of the fixed formats, in either
// character set. Every line processed is counted once, as correct, wrong or rejected.
#include "dll/gestor_importaciones/clsAsistenteImportacion.h"
#include "dll/gestor_importaciones/clsGesImportacion.h"
#include "dll/gestor_importaciones/iAppImportacion.h"
#include "dll/storage/BaseDatos.h"
#include "fuzz/Entrada.h"

#include <memory>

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

ingesta::clsGesImportacion& Gestor()
{
    static std::unique_ptr<ingesta::clsGesImportacion> g = [] {
        const std::string carpeta = plataforma::UnirRuta(plataforma::CarpetaTemporal(), "importacion");
        std::filesystem::create_directories(carpeta);
        setenv("KTB_DATOS", carpeta.c_str(), 1);
        const std::string bdl = plataforma::UnirRuta(carpeta, "TR917_BDL.mdb");
        std::filesystem::remove(bdl);
        {
            std::ifstream guion(std::string(KV_SOURCE_DIR) + "/datos/importacion.sql", std::ios::binary);
            const std::string sql((std::istreambuf_iterator<char>(guion)), std::istreambuf_iterator<char>());
            deposito::BaseDatos::Crear(bdl)->EjecutarGuion(sql);
        }
        auto nuevo = std::make_unique<ingesta::clsGesImportacion>();
        nuevo->StrFicheroINI(plataforma::UnirRuta(carpeta, "TR917_2003.INI"));
        std::string aviso;
        if (!nuevo->booInicializar(bdl) ||
            !nuevo->booAgregarFormato(
                "QOT2002", std::string(KV_SOURCE_DIR) + "/dll/gestor_importaciones/tests/data/F_IMP.TXT",
                "Formato fijo", false, aviso))
            __builtin_trap();
        nuevo->objAppImportacion(std::make_shared<Anfitrion>());
        return nuevo;
    }();
    return *g;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    ingesta::clsGesImportacion& gestor = Gestor();
    // The first byte chooses the character set; the rest is the file.
    const int juego = tamano > 0 ? datos[0] & 1 : 0;
    const std::string fichero =
        fuzz::Fichero(tamano > 0 ? fuzz::Texto(datos + 1, tamano - 1) : std::string(), "importar.txt");
    ingesta::clsAsistenteImportacion asistente(gestor);
    asistente.strFicheroLog(plataforma::UnirRuta(plataforma::CarpetaTemporal(), "Importacion.Log"));
    asistente.Cargar();
    for (long n = 0; n < asistente.lngNumEntidades(); ++n)
        asistente.Marcar(n, true);
    asistente.ElegirJuego(juego);
    asistente.strFichero(fichero);
    asistente.CargarPanelProceso();
    asistente.ProcesarFichero();
    for (const auto& f : asistente.colFilasProceso())
        if (f.lngProcesados != f.lngCorrectos + f.lngErroneos + f.lngRechazados || f.lngErroneos < 0)
            __builtin_trap();
    return 0;
}
