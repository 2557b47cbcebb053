// Rows of a query into collections keyed by field name.
#include "dll/deposito/BFG_BAS.h"

#include "dll/deposito/Avisar.h"
#include "dll/deposito/Cursor.h"
#include "plataforma/Atrapar.h"
#include "plataforma/Texto.h"

namespace deposito
{

// Runs a query and copies its rows as texts into the caller's collection, which is emptied first
// even if the query then fails. A missing database or a failed query is trapped by Atrapar, and
// rows added before a failure stay.
bool booBAS_CargarColeccion(BaseDatos* p_Dtb, plataforma::Coleccion& p_Col, const std::string& p_strSQL,
                            long p_lngMaximo, const plataforma::Coleccion* p_Parametros)
{
    p_Col.Clear();
    return plataforma::Atrapar("booBAS_CargarColeccion", [&] {
        if (!p_Dtb)
            plataforma::Lanzar(plataforma::errObjetoNoEstablecido, "No hay ninguna base de datos abierta.");
        auto rs = p_Dtb->Consultar(p_strSQL, p_Parametros);
        std::vector<std::string> claves;
        for (int k = 0; k < rs->NumeroCampos(); ++k)
            claves.push_back(plataforma::UCase(plataforma::Trim(rs->NombreCampo(k))));
        long contador = 0;
        for (; !rs->EOF_(); rs->MoveNext()) {
            auto fila = plataforma::NuevaColeccion();
            for (size_t k = 0; k < claves.size(); ++k)
                fila->AddSiNoExiste(plataforma::Variant(rs->Texto(static_cast<int>(k))), claves[k]);
            p_Col.Add(plataforma::Variant(fila));
            // Stopping before MoveNext avoids reading a row beyond the limit; with 0 or less, the
            // count is never taken and every row is loaded.
            if (p_lngMaximo > 0 && ++contador >= p_lngMaximo)
                break;
        }
    });
}

} // namespace deposito
