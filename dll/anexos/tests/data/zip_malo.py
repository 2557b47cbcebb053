# Writes an archive for the unpacking tests: zip_malo.py KIND PATH.
# KIND is a member name to store as given, "enlace" (a symlink member), "vacio" (no members)
# or "normal" (two plain members).
import sys
import zipfile

tipo, ruta = sys.argv[1], sys.argv[2]
with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
    if tipo == "enlace":
        info = zipfile.ZipInfo("enlace")
        info.create_system = 3
        info.external_attr = (0o120777 << 16)
        z.writestr(info, "/etc/passwd")
    elif tipo == "normal":
        z.writestr("uno.txt", "primero\r\n")
        z.writestr("sub/dos.bin", bytes(range(256)))
    elif tipo != "vacio":
        z.writestr("bueno.txt", "antes")
        z.writestr(zipfile.ZipInfo(tipo), "fuera")
