250       COP_917_2004                            26/12/2026  12:00:00  Comentario                              2     
                              TR917_BDE.mdb  5        9        
usuarios                      a.ini          3        3        
abcdeXYZ