// The one validator of the main program: every rule of the form over entity instances read
// through the object manager, the checks and look-ups of the code lists, and the exercise
// and period rules. Rules append ErrorValidacion items to their caller's collection and
// answer whether the entity passed; they keep no state between calls.
#pragma once

#include "main/modelo/iValidar917.h"

#include "dll/moldes/ValoresObjeto.h"
#include "dll/moldes/clsgestorObjetos.h"
#include "plataforma/Coleccion.h"
#include "plataforma/iInterfazAlmacenamiento.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace principal
{

using moldes::ValoresObjeto;
using plataforma::Coleccion;

class clsGestorValidar917 : public iValidar917
{
  public:
    // The province of the treasury: municipalities are checked for it only.
    static constexpr int32_t kProvinciaPropia = 48;

    clsGestorValidar917();
    // Not copied: the plan of the object last asked for points into this validator's own table.
    clsGestorValidar917(const clsGestorValidar917&) = delete;
    clsGestorValidar917& operator=(const clsGestorValidar917&) = delete;

    // Object names the rules read and write into their items.
    std::string strOBJ_TITULO;
    std::string strOBJ_PRESENTADOR;
    std::string strOBJ_DECLARANTE;
    std::string strOBJ_REPRESENTANTE;
    std::string strOBJ_GENERAL;
    std::string strOBJ_DECLARACION;
    std::string strOBJ_OPERACION;
    std::string strOBJ_RECTIFICACION;

    bool booInicializar(std::shared_ptr<moldes::clsgestorObjetos> p_GesObj, const std::string& p_strTit,
                        const std::string& p_strPres, const std::string& p_strDecl,
                        const std::string& p_strRepr, const std::string& p_strGen,
                        const std::string& p_strDec, const std::string& p_strOper,
                        const std::string& p_strRect);
    std::shared_ptr<moldes::clsgestorObjetos> goGestorObjetos() const { return m_GestorObjetos; }
    // What start-up hands over besides the manager: the collection of code lists and the
    // storage of the data database (tables MUNICIPIOS and OPERADORES).
    void colListas(plataforma::PColeccion p_colListas) { m_colListas = std::move(p_colListas); }
    plataforma::PColeccion colListas() const { return m_colListas; }
    void objBDEscritura(std::shared_ptr<plataforma::iInterfazAlmacenamiento> p_BD)
    {
        m_BDEscritura = std::move(p_BD);
    }

    // Members that hold no rule.
    bool booValidarModelo917(Coleccion& p_colDatos, Coleccion& p_colErrores, const std::string& p_strIdioma);
    bool booExistenErrores(const Coleccion& p_colErrores);
    void AgregarMsg(const std::string& p_strValor, const std::string& p_strKey);
    void VaciarMsg();
    long lngNumeroMensajes() const { return m_colMensajes.Count(); }

    // Code-table checks and look-ups.
    bool booValidarSiglas(const Coleccion& p_colSiglas, const std::string& p_strCod);
    bool BooValidarPeriodo(const Coleccion& p_colPeriodos, const std::string& p_strCod);
    bool booValidarCodigoPostal(const Coleccion& p_colProvincias, const std::string& p_strCodPostal,
                                bool& p_booCorrecta, int32_t& p_lngCod);
    bool booValidarProvincia(const Coleccion& p_colProvincias, const std::string& p_strProv,
                             bool& p_booCorrecta, const std::string& p_strIdioma, int32_t& p_lngCod);
    bool booValidarMunicipio(const Coleccion& p_colMunicipios, const std::string& p_strMuni,
                             int32_t p_lngCodProv, bool& p_booCorrecta, const std::string& p_strIdioma,
                             int32_t& p_lngCod);
    bool booValidarDescPeriodo(const Coleccion& p_colPeriodos, const std::string& p_strPeriodo,
                               bool& p_booCorrecta, const std::string& p_strIdioma,
                               std::string& p_strCodPeriodo, bool p_booCodPer);
    bool booRecuperarCodPais(const Coleccion& p_colPaises, const std::string& p_strPais, bool& p_booCorrecta,
                             const std::string& p_strIdioma, std::string& p_strCodPais);
    bool booRecuperarDescPeriodo(const Coleccion& p_colPeriodos, std::string& p_strPeriodo,
                                 const std::string& p_strCodPeriodo, const std::string& p_strIdioma) override;
    bool booRecuperarDescPais(const Coleccion& p_colPaises, std::string& p_strPais,
                              const std::string& p_strCodPais, const std::string& p_strIdioma) override;
    bool booRecuperarRestoProvincia(const Coleccion& p_colProvincias, std::string& p_strProvincia,
                                    const std::string& p_strIdioma);
    bool booRecuperarRestoMunicipio(const Coleccion& p_colMunicipios, std::string& p_strMunicipio,
                                    const std::string& p_strIdioma);
    bool booRecuperarRestoPais(const Coleccion& p_colPaises, std::string& p_strPais,
                               const std::string& p_strIdioma);
    bool booRecuperarRestoPeriodo(const Coleccion& p_colPeriodos, std::string& p_strPeriodo,
                                  const std::string& p_strIdioma);
    bool booRecuperarClave(const Coleccion& p_colClaves, std::string& p_strClave,
                           const std::string& p_strIdioma);
    bool booValidarCodPais(const Coleccion& p_colPaises, const std::string& p_strCodPais);
    bool booValidarCodPeriodo(const Coleccion& p_colPeriodos, const std::string& p_strCodPeriodo);
    bool booValidarClaveOp(const Coleccion& p_colClaves, const std::string& p_strClave);
    bool booRecuperarOperador(const std::string& p_strCodPais, const std::string& p_strNif,
                              std::string& p_strNombre);
    // A province or municipality is stored as its description, typed in either language: the
    // description in p_strIdioma of the entry with the stored code when that entry is so
    // described in either language, else of the first entry so described in p_strIdioma, else
    // in the other language; the stored description itself when no entry is so described.
    std::string strDescripcionEnIdioma(const Coleccion& p_colLista, const std::string& p_strCodigo,
                                       const std::string& p_strDescripcion, const std::string& p_strIdioma);
    // The province and (for the home province) the municipality of a person instance shown
    // in p_strIdioma, as strDescripcionEnIdioma gives them; the codes are left as stored.
    void LocalizarDireccion(const std::string& p_strObjeto, ValoresObjeto& p_Persona,
                            const std::string& p_strIdioma);

    // Exercise and period rules (one table, EjercicioPeriodo).
    bool booValidarEjercicioPeriodo(int32_t p_lngEjercicio, const std::string& p_strCodPeriodo,
                                    int16_t& p_intMensaje);
    bool booValidarEjercPeriodoTipoImpresion(int32_t p_lngEjercicio, const std::string& p_strCodPeriodo,
                                             const std::string& p_strTipo, int16_t& p_intMensaje);
    bool BooValidarEjercicioPeriodoImportacion(const ValoresObjeto& p_Declaracion, Coleccion& p_colErrores,
                                               const std::string& p_strIdioma);
    bool booValidarEjercPeriodoCodPais(std::string p_strCodPais, std::string p_strCodPeriodo,
                                       int32_t p_lngEjercicio, const std::string& p_strObjeto,
                                       const std::string& p_strCampoPais, Coleccion& p_colErrores);

    // Tax identifiers and intra-Community VAT numbers.
    bool booValidarNif(const std::string& p_strNif, Coleccion& p_Propiedades);
    bool booValidarNifComunitario(const std::string& p_strNifCom, std::string& p_strCodPais,
                                  const std::string& p_strObjeto, const std::string& p_strCampoNif,
                                  const std::string& p_strCampoPais, Coleccion& p_colErrores);

    // Declarant and representative.
    bool booValidarDeclarante(const Coleccion& p_Datos, Coleccion& p_colErrores,
                              const std::string& p_strIdioma) override;
    bool booValidarRepresentante(const ValoresObjeto& p_Representante, Coleccion& p_colErrores,
                                 const std::string& p_strIdioma) override;
    bool booVALIDARRestoDeclarante(const ValoresObjeto& p_Declarante, const ValoresObjeto& p_Representante,
                                   std::string& p_strCampo, const std::string& p_strIdioma,
                                   bool p_booMensaje);

    // Person names.
    bool booValidarNombre(const std::string& p_strNif, const std::string& p_strNombre, bool p_booDiferenciar);
    std::string strFormatearNombre(const std::string& p_strNif, const std::string& p_strNombre,
                                   int16_t* p_intPalabras = nullptr);

    // Presenter.
    bool booValidarPresentador(const Coleccion& p_Datos, Coleccion& p_colErrores,
                               const std::string& p_strIdioma) override;

    // Declaration, operation, rectification.
    bool booValidarDeclaracion(const ValoresObjeto& p_Declaracion, Coleccion& p_colErrores) override;
    bool booValidarOperacion(const ValoresObjeto& p_Operacion, const std::string& p_strCodPeriodo,
                             int32_t p_lngEjercicio, Coleccion& p_colErrores) override;
    bool booValidarRestoRectificacion(const ValoresObjeto& p_Rectificacion,
                                      const ValoresObjeto& p_Declaracion, Coleccion& p_colErrores) override;
    bool booValidarRectificacion(const ValoresObjeto& p_Rectificacion, Coleccion& p_colErrores) override;
    bool booValidarRectificacionesIguales(const Coleccion& p_colDatos, Coleccion& p_colErrores);

  private:
    void voidAñadirError(int32_t p_lngCod, const std::string& p_strObjeto, const std::string& p_strTipo,
                         Coleccion& p_colErrores, const std::string& p_strCmp1 = {},
                         const std::string& p_strCmp2 = {});
    bool booValidarCamposObligatorios(const std::string& p_strObjeto, const ValoresObjeto& p_Objeto,
                                      Coleccion& p_colErrores);
    bool booValidarDomicilioDeclarante(const ValoresObjeto& p_Declarante, Coleccion& p_colErrores);
    bool booValidarDatosDeclarante(const ValoresObjeto& p_Declarante, Coleccion& p_colErrores,
                                   const std::string& p_strIdioma);
    bool booValidarDatosRepresentante(const ValoresObjeto& p_Representante, Coleccion& p_colErrores,
                                      const std::string& p_strIdioma, bool& p_booHayRepresentante);
    bool booValidarDatosPresentador(const ValoresObjeto& p_Presentador, Coleccion& p_colErrores,
                                    const std::string& p_strIdioma);
    // The two stages that declarant and presenter share: the person's own rules and, only when
    // they passed, its representative's. False when either failed.
    using ReglasPersona = bool (clsGestorValidar917::*)(const ValoresObjeto&, Coleccion&, const std::string&);
    bool booPersonaYRepresentante(const char* p_szTitulo, const Coleccion& p_Datos,
                                  const std::string& p_strObjeto, ReglasPersona p_Reglas,
                                  Coleccion& p_colErrores, const std::string& p_strIdioma,
                                  bool& p_booHayRepresentante, bool& p_booFallo);
    bool booValidarTopes(const std::string& p_strObjeto, const ValoresObjeto& p_Objeto,
                         Coleccion& p_colErrores);

    // The coded parts of an address as read from an instance.
    struct DireccionLeida {
        std::string sig, pro, cpo;
        int32_t codPro = 0;
    };
    // How declarant and presenter differ in their contact rules.
    struct ReglasContacto {
        const char* strPropio;  // the contact type naming the person itself
        int32_t lngErrPropio;   // a legal person named as its own contact
        int32_t lngErrContacto; // no contact type and no named contact
        bool booRecortar;       // contact fields compared after trimming
    };
    // Identifier, kind of person and contact, name and named contact, shared by declarant and
    // presenter; reads the coded address parts for the checks that follow.
    void ValidarPersonaYContacto(const std::string& p_strObjeto, const ValoresObjeto& p_Persona,
                                 const ReglasContacto& p_Reglas, DireccionLeida& p_Direccion,
                                 Coleccion& p_colErrores, bool& p_booFallo, const char* p_szTitulo);
    // The street-type, province and postal-code checks shared by declarant, representative and
    // presenter: each runs only while nothing has failed; the error numbers are the caller's.
    void ValidarDireccionCodificada(const std::string& p_strObjeto, DireccionLeida& p_Direccion,
                                    int32_t p_lngErrSig, int32_t p_lngErrPro, const std::string& p_strIdioma,
                                    Coleccion& p_colErrores, bool& p_booFallo, const char* p_szTitulo);

    // Where an item sits in collections of one shape: found by its name in the first of them,
    // then read by place in the rest. Collections that share one key index hold every key
    // where the first does; the share of the index kept here makes a collection that changes
    // its keys take a new one, so a place is never read under keys it was not found in. In a
    // collection of another index the place still serves while the key there is that name;
    // else the name is looked for again.
    struct Lugar {
        explicit Lugar(std::string p_strNombre) : strNombre(std::move(p_strNombre)) {}
        // The item of this name in p_Coleccion, nullptr when it has none.
        const plataforma::Variant* Buscar(const Coleccion& p_Coleccion);

        std::string strNombre;
        std::shared_ptr<const void> claves;
        long posicion = 0;
    };

    const Coleccion& Lista(const char* p_szNombre) const;
    const Coleccion& Lista(Lugar& p_Lugar) const;
    const ValoresObjeto& Instancia(const Coleccion& p_Datos, const std::string& p_strObjeto) const;
    // Typed reads through the manager; a refused read records the failure (the manager has
    // shown its box) and leaves the value as it was.
    template <class T>
    void Leer(const std::string& p_strObjeto, const char* p_szPropiedad, T& p_valor,
              const ValoresObjeto& p_Objeto, bool& p_booFallo);

    // What the mandatory and amount checks need of an object's definition, read once from the
    // manager: the definitions do not change once loaded.
    struct Obligatoria {
        Lugar lugar; // the property's name and its place in the instances
        plataforma::TipoVariant tipo;
    };
    struct Importe {
        Lugar lugar;
        int32_t digitos;
    };
    struct PropiedadesObjeto {
        std::vector<Obligatoria> obligatorias;
        std::vector<Importe> importes;
    };
    PropiedadesObjeto& Propiedades(const std::string& p_strObjeto);

    std::shared_ptr<moldes::clsgestorObjetos> m_GestorObjetos;
    std::map<std::string, PropiedadesObjeto> m_Propiedades;
    // The object last asked for, as named then: rows of one object ask for it in turn.
    std::string m_strUltimoObjeto;
    PropiedadesObjeto* m_pUltimasPropiedades = nullptr;
    // What the operation rule reads of every operation, and the lists it consults.
    Lugar m_lugPais{"COD_PAIS"}, m_lugNifCom{"NIF_COM"}, m_lugClave{"CLAVE"};
    Lugar m_lugPaises{"PAISES"}, m_lugClaves{"CLAVES"};
    Lugar m_lugCodigoPais{"CODIGO"}, m_lugCodigoClave{"CODIGO"}; // an entry's code, by list
    plataforma::PColeccion m_colListas;
    std::shared_ptr<plataforma::iInterfazAlmacenamiento> m_BDEscritura;
    Coleccion m_colMensajes;
};

} // namespace principal
