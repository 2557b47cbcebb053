-- Saved queries of the data database: plain views over its own tables and the code lists
-- copied into it, so that any SQLite tool opens them.

-- The operations of each declaration, with the member state's names.
CREATE VIEW CONSULTA_OPERACIONES AS
SELECT O.NIF_DECL, O.EJER_DECL, O.PERIODO_DECL, O.COD_PAIS, O.NIF_COM, O.CLAVE, O.NOM, O.BASE_IMP,
       P.TXT_CAS AS PAIS_CAS, P.TXT_EUS AS PAIS_EUS
FROM OPERACIONES O LEFT JOIN LISTA_PAISES P ON P.CODIGO = O.COD_PAIS;

-- The rectifications of each declaration; EJERCICIO and COD_PERIODO (also as PERIODO, the
-- table's name) are the rectified ones.
CREATE VIEW CONSULTA_RECTIFICACIONES AS
SELECT R.NIF_DECL, R.EJER_DECL, R.PERIODO_DECL, R.COD_PAIS_D, R.NIF_COM_D, R.CLAVE_D,
       R.EJERCICIO, R.PERIODO AS COD_PERIODO, R.PERIODO, R.NOM_D, R.BASE_IMP_D, R.COD_PAIS_R, R.NIF_COM_R, R.NOM_R,
       R.CLAVE_R, R.BASE_IMP_R
FROM RECTIFICACIONES R;

-- The declarations with their declarant's name and their counts, for the lists.
CREATE VIEW CONSULTA_DECLARACIONES AS
SELECT D.NIF, P.NOM, D.EJERCICIO, D.PERIODO AS PER_COD, D.COMPLEMENTARIA, D.SUSTITUTIVA, D.FECHA,
       D.HORA, D.DESTINO,
       (SELECT COUNT(*) FROM OPERACIONES O
         WHERE O.NIF_DECL = D.NIF AND O.EJER_DECL = D.EJERCICIO AND O.PERIODO_DECL = D.PERIODO) AS NUM_OPER,
       (SELECT COUNT(*) FROM RECTIFICACIONES R
         WHERE R.NIF_DECL = D.NIF AND R.EJER_DECL = D.EJERCICIO AND R.PERIODO_DECL = D.PERIODO) AS RECT_DEC
FROM DECLARACIONES D JOIN PERSONAS P ON P.NIF = D.NIF;

-- The declarants with their person data.
CREATE VIEW CONSULTA_DECLARANTES AS
SELECT D.NIF, P.NOM, P.CPO, P.MUN, P.TEL, D.TIPO, D.TIPO_CON
FROM DECLARANTES D JOIN PERSONAS P ON P.NIF = D.NIF;

-- The home province's municipal codes by the list's counter, from the same rows as the list.
CREATE VIEW MUNICIPIOS AS
SELECT CONTADOR, CODIGO FROM LISTA_MUNICIPIOS;

-- The declarations offered for presentation (the selection screen's query LST06): each with its
-- declarant's name, the period's texts, its counts, the total of its operations as an exact
-- decimal text (summed in cents), the mark of its last presentation, and whether and how it
-- was presented (code and texts, for the selection screen's filter).
CREATE VIEW LST06 AS
SELECT D.NIF, P.NOM AS NOMBRE, D.EJERCICIO, D.PERIODO AS PER_COD,
       L.TXTCAS AS PERIODO_CAS, L.TXTEUS AS PERIODO_EUS,
       (SELECT COUNT(*) FROM OPERACIONES O
         WHERE O.NIF_DECL = D.NIF AND O.EJER_DECL = D.EJERCICIO AND O.PERIODO_DECL = D.PERIODO) AS NUM_OPER,
       (SELECT COUNT(*) FROM RECTIFICACIONES R
         WHERE R.NIF_DECL = D.NIF AND R.EJER_DECL = D.EJERCICIO AND R.PERIODO_DECL = D.PERIODO) AS NUM_RECT,
       (SELECT CASE WHEN S < 0 THEN '-' ELSE '' END || (ABS(S) / 100) || '.' || substr('0' || (ABS(S) % 100), -2)
          FROM (SELECT COALESCE(SUM(CAST(ROUND(CAST(O.BASE_IMP AS REAL) * 100) AS INTEGER)), 0) AS S
                  FROM OPERACIONES O
                 WHERE O.NIF_DECL = D.NIF AND O.EJER_DECL = D.EJERCICIO AND O.PERIODO_DECL = D.PERIODO)) AS IMPORTE,
       COALESCE(D.FECHA, '') AS FECHA, COALESCE(D.DESTINO, '') AS DESTINO,
       CASE WHEN COALESCE(D.DESTINO, '') = '' THEN 'N' ELSE D.DESTINO END AS ESTADO,
       CASE COALESCE(D.DESTINO, '') WHEN 'P' THEN 'Impresos' WHEN 'I' THEN 'Internet' ELSE 'Sin presentar' END
         AS ESTADO_CAS,
       CASE COALESCE(D.DESTINO, '') WHEN 'P' THEN 'Inprimakiak' WHEN 'I' THEN 'Internet' ELSE 'Aurkeztu gabe' END
         AS ESTADO_EUS
FROM DECLARACIONES D JOIN PERSONAS P ON P.NIF = D.NIF
LEFT JOIN LISTA_PERIODOS L ON L.VALOR = D.PERIODO;
