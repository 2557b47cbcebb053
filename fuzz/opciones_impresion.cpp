// The print options remembered in the common settings file KTB.INI, as the real print options
// window reads them: any bytes. The window shows the remembered place and copies within its
// boxes' lengths, today's date and the remembered printer when it is installed, else the
// default one; a remembered PDF file stands for a new PDF file. Showing the window leaves the
// file as it was; Aceptar writes the normalised values, which the next showing reads back the
// same; nothing is written outside the scratch folder.
#include "dll/entrega/F_IMPRESORA.h"
#include "dll/entrega/clsOpcionesImpresion.h"
#include "fuzz/Entrada.h"
#include "plataforma/DocumentoIni.h"
#include "plataforma/Fecha.h"
#include "plataforma/Ini.h"
#include "plataforma/Texto.h"
#include "plataforma/gui/ListaImpresoras.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <array>
#include <memory>

namespace fs = std::filesystem;

namespace
{

constexpr const char* kSeccion = "OPCIONES IMPRESION";
constexpr std::array<const char*, 4> kClaves = {"LOC", "INT", "ADM", "IMP"};

std::string Leer(const std::string& ruta)
{
    std::ifstream f(ruta, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

QString Caja(QWidget& v, const char* nombre)
{
    return v.findChild<QLineEdit*>(nombre)->text();
}

void Comprobar(bool condicion)
{
    if (!condicion)
        __builtin_trap();
}

// A copies value as the window keeps it: the decimal text of a whole number of two characters.
bool EsCopias(const std::string& v)
{
    return !v.empty() && v == std::to_string(static_cast<long>(plataforma::Val(v))) && v.size() <= 2;
}

// A value as the settings file gives it back: like the profile functions, it drops one pair
// of quotes around it.
std::string SinComillas(const std::string& v)
{
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t tamano)
{
    fuzz::Preparar();
    static int argc = 1;
    static char nombre[] = "fuzz_opciones_impresion";
    static char* argv[] = {nombre, nullptr};
    static auto aplicacion = std::make_unique<QApplication>(argc, argv);
    const fuzz::Destino destino("opciones_impresion");
    setenv("KTB_WINDIR", destino.ruta().c_str(), 1);
    setenv("KTB_DATOS", (fs::path(destino.ruta()) / "datos").c_str(), 1);
    plataforma::EstablecerImpresorasDePrueba(plataforma::ListaImpresoras{{"Laser", "Oficina"}, "Oficina"});

    const std::string ini = entrega::clsOpcionesImpresion::strFicheroIni();
    Comprobar(fs::path(ini).parent_path() == fs::path(destino.ruta()));
    const std::string bytes = fuzz::Texto(datos, tamano);
    plataforma::EscribirFichero(ini, bytes);
    const auto recordado = [&](const char* clave, const char* defecto) {
        return plataforma::GetPrivateProfileString(kSeccion, clave, defecto, 1024, ini);
    };
    const std::string loc = recordado("Localidad", ""), inte = recordado("Interesado", "1"),
                      adm = recordado("Administracion", "1"), imp = recordado("Impresora", "");

    entrega::clsOpcionesImpresion opciones;
    entrega::F_IMPRESORA ventana(opciones);
    opciones.Preparar(ventana);
    Comprobar(Leer(ini) == bytes);
    Comprobar(Caja(ventana, "txtLocalidad") == QString::fromStdString(loc).left(20));
    Comprobar(Caja(ventana, "txtInteresado") == QString::fromStdString(inte).left(2));
    Comprobar(Caja(ventana, "txtAdministracion") == QString::fromStdString(adm).left(2));
    Comprobar(Caja(ventana, "txtFecha").toStdString() == plataforma::Reloj::Hoy().aTexto("dd/mm/yyyy"));
    auto* lista = ventana.findChild<QComboBox*>("cboImpresoras");
    Comprobar(lista->count() == 3);
    const std::string elegida = lista->currentData().toString().toStdString();
    const std::string pdf = lista->itemData(2).toString().toStdString();
    Comprobar(!fs::exists(pdf));
    if (imp == "Laser" || imp == "Oficina")
        Comprobar(elegida == imp);
    else if (plataforma::booEsDispositivoPdf(imp))
        Comprobar(elegida == pdf);
    else
        Comprobar(elegida == "Oficina");

    // Leaving a box normalises every value and shows it at once.
    opciones.PerderFoco();
    Comprobar(EsCopias(opciones.strValorParametro("INT")) && EsCopias(opciones.strValorParametro("ADM")));
    Comprobar(opciones.strValorParametro("LOC") == plataforma::UCase(plataforma::RecortarBlancosIni(
                                                       QString::fromStdString(loc).left(20).toStdString())));
    Comprobar(Caja(ventana, "txtLocalidad").toStdString() == opciones.strValorParametro("LOC"));
    Comprobar(Caja(ventana, "txtInteresado").toStdString() == opciones.strValorParametro("INT"));
    Comprobar(Caja(ventana, "txtAdministracion").toStdString() == opciones.strValorParametro("ADM"));
    Comprobar(opciones.strValorParametro("IMP") == elegida);

    ventana.findChild<QPushButton*>("cmdAceptar")->click();
    const bool valido = !opciones.strValorParametro("LOC").empty() &&
                        plataforma::Val(opciones.strValorParametro("INT")) +
                                plataforma::Val(opciones.strValorParametro("ADM")) !=
                            0;
    Comprobar(opciones.booAceptarPulsado == valido);
    if (!valido) {
        Comprobar(Leer(ini) == bytes);
    } else {
        // The next showing reads back what was accepted.
        entrega::clsOpcionesImpresion otra;
        entrega::F_IMPRESORA segunda(otra);
        otra.Preparar(segunda);
        for (const char* clave : kClaves) {
            if (std::string(clave) == "IMP" &&
                plataforma::booEsDispositivoPdf(opciones.strValorParametro(clave)))
                Comprobar(plataforma::booEsDispositivoPdf(otra.strValorParametro(clave)));
            else
                Comprobar(otra.strValorParametro(clave) == SinComillas(opciones.strValorParametro(clave)));
        }
    }
    // Only the settings file, and the data folder the PDF file would go in.
    for (const auto& e : fs::recursive_directory_iterator(destino.ruta())) {
        const std::string n = e.path().filename().string();
        Comprobar((n == "KTB.INI" && e.is_regular_file()) || (n == "datos" && e.is_directory()));
    }
    destino.Revisar();
    plataforma::EstablecerImpresorasDePrueba(std::nullopt);
    return 0;
}
