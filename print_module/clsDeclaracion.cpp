// One declaration: totals and record output. The barcode lines of its operator records are laid
// out by the first of each type and then written over by place.
#include "print_module/clsDeclaracion.h"

#include "dll/moldes/clsgestorObjetos.h"
#include "dll/tramas/clsProcesadorFicheros.h"
#include "dll/utiles/FuncionesBasicas.h"
#include "dll/utiles/clsFicheroTemporal.h"
#include "plataforma/Atrapar.h"
#include "plataforma/PaginaCodigos.h"
#include "plataforma/Texto.h"
#include "plataforma/Utf8.h"
#include "print_module/FuncHost.h"
#include "print_module/FuncionesEspecialesObjetos.h"
#include "print_module/clsPresentacion.h"
#include "print_module/clsValidaciones917.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace modimp
{

using plataforma::Coleccion;
using plataforma::Currency;

namespace
{
// The same keys in the same places, each with the same value of the same kind.
bool booMismosValores(const Coleccion& a, const Coleccion& b)
{
    if (a.Count() != b.Count()) {
        return false;
    }
    const bool mismasClaves = a.IdentidadClaves() == b.IdentidadClaves();
    for (long i = 1; i <= a.Count(); ++i) {
        if (!(a.Item(i) == b.Item(i)) || (!mismasClaves && a.Clave(i) != b.Clave(i))) {
            return false;
        }
    }
    return true;
}
} // namespace

clsDeclaracion::clsDeclaracion()
    : m_objDeclarante(std::make_unique<clsDeclarante>()),
      m_objOperador(std::make_unique<clsGrupoOperadores>())
{
    m_objDeclarante->objDeclaracion = this;
    m_objOperador->objDeclaracion = this;
}

clsDeclaracion::~clsDeclaracion() = default;

void clsDeclaracion::Terminar()
{
    objPresentacion = nullptr;
    EliminarFicherosTemporales();
}

std::unique_ptr<clsDeclaracion::FicheroAbierto> clsDeclaracion::Abrir(const std::string& p_strRuta)
{
    // A large buffer while the declaration is read: the lines reach the file in a few writes.
    constexpr std::streamsize kBufer = 1 << 16;
    auto fichero = std::make_unique<FicheroAbierto>();
    fichero->bufer = std::make_unique<char[]>(kBufer);
    fichero->f.rdbuf()->pubsetbuf(fichero->bufer.get(), kBufer);
    fichero->f.open(p_strRuta, std::ios::binary | std::ios::app);
    return fichero;
}

void clsDeclaracion::CerrarFicheros()
{
    Cerrar();
    // Called once the run has read every declaration: what served the next one goes as well.
    m_objOperador->Terminar();
    if (objPresentacion) {
        objPresentacion->VolcarDisco();
    }
}

void clsDeclaracion::Cerrar()
{
    m_ficPDF.reset();
    // The declaration has been read whole: what laid out its barcode lines and checked its
    // records is not needed again, and a run of many declarations keeps none of it.
    m_objBarras.reset();
    m_objOperador->Soltar();
}

void clsDeclaracion::EliminarFicherosTemporales()
{
    CerrarFicheros();
    // A work file that cannot be removed is passed over: the private folder goes at exit. The
    // diskette lines are the run's file, which goes with the run.
    if (!strFicheroPDF.empty()) {
        std::remove(strFicheroPDF.c_str());
    }
}

bool clsDeclaracion::booValidarDeclaracion(Coleccion& p_colErrores)
{
    // The diskette lines stay in the run's buffer: nothing reads them before the run closes
    // every declaration, and a run of small declarations then writes them in large blocks.
    Cerrar();
    bool correcto = true;
    clsPresentacion& p = *objPresentacion;
    moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
    // The amounts in units, as AsignarValor would put them; a value that was read takes its new
    // one with the packing, which so spares the instance's keys a copy of their own.
    std::vector<std::pair<long, plataforma::Variant>> cambios;
    std::vector<std::string> propiedades;
    // The changes left for the packing are made at once, in their order, when one cannot be
    // left or the packing cannot be made: every value then stands where AsignarValor leaves it.
    const auto asignarPendientes = [&] {
        for (size_t j = 0; j < cambios.size(); ++j) {
            gestor.AsignarValor("DECLARANTE", propiedades[j], cambios[j].second,
                                Instancia(m_objDeclarante->colValores, "DECLARANTE"));
        }
        cambios.clear();
        propiedades.clear();
    };
    const bool ok = plataforma::Atrapar("Validar Declaración", [&] {
        const std::string idioma = p.strIdioma();
        moldes::ValoresObjeto& declarante = Instancia(m_objDeclarante->colValores, "DECLARANTE");
        auto enUnidades = [&](const std::string& propiedad) {
            Currency c;
            const bool leido = gestor.RecuperarValor("DECLARANTE", propiedad, c, declarante);
            c = clsValidaciones917::curUnidades(c);
            // Read, it has its place and kind: AsignarValor would take it without a word.
            if (leido) {
                cambios.emplace_back(declarante.Indice(propiedad), c);
                propiedades.push_back(propiedad);
            } else {
                asignarPendientes();
                gestor.AsignarValor("DECLARANTE", propiedad, c, declarante);
            }
            return c;
        };
        int32_t numero = 0, numeroRect = 0;
        gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA", numero, declarante);
        const Currency importe = enUnidades("IMPORTE_OPER_INTRA");
        gestor.RecuperarValor("DECLARANTE", "NUM_OPER_INTRA_REC", numeroRect, declarante);
        const Currency importeRect = enUnidades("IMPORTE_RECTIFICACIONES");
        const clsGrupoOperadores& g = *m_objOperador;
        auto comprobar = [&](bool iguales, const char* codigo) {
            if (!iguales) {
                booErrorImporteDeclarante(p, codigo, intNumeroDeclaracion, strReferencia, idioma,
                                          p_colErrores);
                correcto = false;
            }
        };
        comprobar(g.intTotal_Intra == numero, "841");
        comprobar(g.curImp_Intra == importe, "842");
        comprobar(g.intTotal_Rect == numeroRect, "843");
        comprobar(g.curImp_Rect == importeRect, "844");
        // Its values are complete: a run of many declarations keeps them packed until read.
        if (m_objDeclarante->booEmpaquetar(cambios, p.DeclarantesAbiertos())) {
            propiedades.clear();
        }
    });
    // Also after a failure that stopped the checks half way.
    asignarPendientes();
    return ok && correcto;
}

bool clsDeclaracion::booGuardarRegistro(const std::string& p_strRegistro, const std::string& p_strTipo)
{
    bool correcto = true;
    const bool ok = plataforma::Atrapar("Guardar Registros", [&] {
        clsPresentacion& p = *objPresentacion;
        moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
        // A rectification read with its "9" is written with "2"; every other record as it is.
        std::string propio;
        const std::string* registro = &p_strRegistro;
        std::string tipo = p_strTipo;
        if (!p_strRegistro.empty() && p_strRegistro[0] == '9') {
            propio = p_strRegistro;
            propio[0] = '2';
            registro = &propio;
            tipo.assign(1, '9'); // assign: GCC 12 flags a literal here falsely (-Wrestrict)
        }
        std::string cabeceraDisco;
        const std::string* presentacion = registro;
        if (tipo != "2" && tipo != "9") {
            cabeceraDisco = *registro;
            presentacion = &cabeceraDisco;
            p.booAsignarValoresPorDefecto();
            // A new header: the barcode lines are laid out again with it.
            m_objBarras.reset();
            // The barcode header, laid out as the data-file record "A", fills the additional fields:
            // laid out again only when its values are not those of the last one.
            const moldes::ValoresObjeto& pdf917 = Instancia(p.colPDF(), "PDF917");
            clsPresentacion::CabeceraDeBarras& ultima = p.UltimaCabeceraDeBarras();
            moldes::MAC cabecera;
            if (!ultima.texto.empty() && ultima.carga == gestor.lngCarga() &&
                booMismosValores(pdf917, ultima.valores)) {
                // As made the last time.
            } else if (!gestor.booObtenerMAC_FIC(pdf917, "PDF917", cabecera) ||
                       !booRegistroCompleto("A", *p.clsProcesadorFicheros, cabecera)) {
                correcto = false;
                ultima.texto.clear();
            } else {
                ultima.texto = p.clsProcesadorFicheros->strGenerarRegistro("A", cabecera);
                ultima.valores = pdf917;
                ultima.carga = gestor.lngCarga();
            }
            if (correcto) {
                const std::string& a = ultima.texto;
                if (a.empty() ||
                    !p.clsProcesadorFicheros->booFTO_AsignarValor(cabeceraDisco, plataforma::Mid(a, 2),
                                                                  "CAMPOS_ADICIONALES", "", 0, "") ||
                    !p.clsProcesadorFicheros->booFTO_AsignarValor(cabeceraDisco, "D", "SOPORTE", "", 0, "")) {
                    correcto = false;
                }
            }
        }
        // Written as read (Windows-1252, one byte per character), without the host code page.
        // A line of ASCII alone is its own Windows-1252 form: no converted copy is made of it.
        int64_t lugar = 0;
        const bool escrito = plataforma::utf8::SoloAscii(*presentacion)
                                 ? p.booEscribirDisco(*presentacion, lugar)
                                 : p.booEscribirDisco(plataforma::Utf8AAnsi(*presentacion, ' '), lugar);
        if (strFicheroDisco.empty()) {
            lngInicioDisco = lugar;
        }
        // The folder is named once a run: copied again only when it is another.
        if (const std::string& carpeta = p.strFicheroDisco(); strFicheroDisco != carpeta) {
            strFicheroDisco = carpeta;
        }
        lngLongitudDisco = p.lngBytesDisco() - lngInicioDisco;
        if (!escrito) {
            // No name yet means the run's work file could not even be made.
            plataforma::Informar(strFicheroDisco.empty() ? "No se pudo crear un fichero temporal en '" +
                                                               utiles::strFB_GetTempPath() + "'"
                                                         : "No se pudo escribir en '" + strFicheroDisco + "'",
                                 "Agregar Registro ");
            correcto = false;
        }
        if (!p.booLineasDeBarras()) {
            return;
        }
        if (!m_objBarras) {
            m_objBarras = std::make_unique<Barras>();
        }
        if (m_objBarras->macCabecera.Count() == 0) {
            // The header stays as it is for the rest of the declaration: its map is made once.
            moldes::ValoresObjeto& pdf917 = Instancia(p.colPDF(), "PDF917");
            gestor.AsignarValor("PDF917", "ORIGEN_GRABACION", std::string("1"), pdf917);
            gestor.AsignarValor("PDF917", "GRABACION_SALIDA_PDF", std::string("P"), pdf917);
            gestor.booObtenerMAC_FIC(pdf917, "PDF917", m_objBarras->macCabecera);
        }
        std::string barras = strCalcularRegistroPDF(tipo, *registro);
        if (barras.empty()) {
            // A record without its barcode line would leave the forms short of the diskette file.
            correcto = false;
            return;
        }
        if (barras[0] == '9') {
            barras[0] = '2';
        }
        if (!m_ficPDF) {
            if (strFicheroPDF.empty()) {
                // Made with the first barcode line: a run that prints none makes no such file.
                strFicheroPDF = utiles::clsFicheroTemporal().strCrear("", "KTP", 0);
            }
            m_ficPDF = Abrir(strFicheroPDF);
        }
        m_ficPDF->f << strConvertirSalidaHost(barras) << "\r\n";
        if (!m_ficPDF->f) {
            plataforma::Informar("No se pudo escribir en '" + strFicheroPDF + "'", "Agregar Registro ");
            correcto = false;
        }
    });
    return ok && correcto;
}

bool clsDeclaracion::booRegistroCompleto(const std::string& p_strFormato,
                                         const tramas::clsProcesadorFicheros& p_objFormatos,
                                         const moldes::MAC& p_MAC)
{
    const std::string ausente =
        strContadorAusente(objPresentacion->ClavesFormato(p_objFormatos, p_strFormato), p_MAC);
    if (ausente.empty()) {
        return true;
    }
    plataforma::Informar("El registro " + p_strFormato + " no tiene valor para el campo " + ausente,
                         "Calcular registro PDF");
    return false;
}

std::string clsDeclaracion::strCalcularRegistroPDF(const std::string& p_strTipo,
                                                   const std::string& p_strRegistro)
{
    return plataforma::Atrapar("Calcular registro PDF", std::string(), [&] {
        clsPresentacion& p = *objPresentacion;
        moldes::clsgestorObjetos& gestor = *p.clsGestorObjetos;
        moldes::MAC mac;
        const Coleccion& macCabecera = m_objBarras->macCabecera;
        const auto cabecera = [&] {
            mac.Reservar(mac.Count() + macCabecera.Count(), true);
            for (long k = 1; k <= macCabecera.Count(); ++k) {
                mac.AddSiNoExiste(macCabecera.Item(k), macCabecera.Clave(k));
            }
        };
        const auto generar = [&](const moldes::MAC& m) {
            if (!booRegistroCompleto(p_strTipo, *p.clsProcesadorPDF, m)) {
                return std::string();
            }
            return p.clsProcesadorPDF->strGenerarRegistro(p_strTipo, m);
        };
        if (p_strTipo == "1") {
            const std::string objeto = "DECLARANTE";
            gestor.booObtenerMAC_FIC(Instancia(m_objDeclarante->colValores, objeto), objeto, mac);
            cabecera();
            if (!booPasarObjetoARegistro(p.Propiedades(), m_objDeclarante->colValores, objeto, mac)) {
                return std::string();
            }
            return generar(mac);
        }
        if (p_strTipo != "2" && p_strTipo != "9") {
            return std::string();
        }
        const std::string objeto = "OPERADOR";
        Coleccion& operador = m_objOperador->colOperador;
        if (!operador.Existe(objeto)) {
            // Not checked by the operator group: split it here (a rectification by its "9").
            std::string registro = p_strRegistro;
            if (p_strTipo == "9" && !registro.empty()) {
                registro[0] = '9';
            }
            Coleccion valores;
            std::string formato;
            if (!booAgregarObjeto(gestor, objeto, operador) ||
                !p.clsProcesadorFicheros->booFTO_MAO(registro, valores, formato) ||
                !booPasarRegistroAObjeto(gestor, valores, operador, objeto)) {
                return std::string();
            }
        }
        LineaBarras& linea = m_objBarras->lineas[p_strTipo == "9" ? 1 : 0];
        if (linea.lista) {
            std::vector<long> fallidos;
            gestor.booReponerMAC_FIC(Instancia(operador, objeto), objeto, linea.mac, linea.lugares, fallidos);
            operador.Clear();
            if (fallidos.empty()) {
                return p.clsProcesadorPDF->strGenerarRegistro(p_strTipo, linea.mac);
            }
            // The map as it would be built for this record: without the counters that failed,
            // the header filling any of them.
            mac = linea.mac;
            std::sort(fallidos.begin(), fallidos.end(), std::greater<>());
            for (const long lugar : fallidos) {
                mac.Remove(lugar);
            }
            cabecera();
            return generar(mac);
        }
        std::vector<moldes::LugarMAC> lugares;
        const bool texto = gestor.booObtenerMAC_FIC(Instancia(operador, objeto), objeto, mac, lugares);
        cabecera();
        const long campos = mac.Count();
        const bool importes = booPasarObjetoARegistro(p.Propiedades(), operador, objeto, mac);
        operador.Clear();
        if (!importes) {
            return std::string();
        }
        std::string barras = generar(mac);
        // The other records of this type keep the header's texts and the places of the object's:
        // laid out once, when nothing failed and no box amount joined the map.
        if (texto && mac.Count() == campos && !barras.empty()) {
            // A property the line does not carry (a rectification's in an operation's line) is
            // not written again: its place keeps a text that no field reads.
            const auto& claves = p.ClavesFormato(*p.clsProcesadorPDF, p_strTipo);
            for (moldes::LugarMAC& l : lugares) {
                if (l.lugar == 0) {
                    continue;
                }
                const std::string& clave = mac.Clave(l.lugar);
                const bool leida = std::any_of(claves.begin(), claves.end(), [&](const auto& c) {
                    return plataforma::IgualesSinCaso(c.second, clave);
                });
                if (!leida) {
                    l.lugar = 0;
                }
            }
            linea.mac = std::move(mac);
            linea.lugares = std::move(lugares);
            linea.lista = true;
        }
        return barras;
    });
}

} // namespace modimp
