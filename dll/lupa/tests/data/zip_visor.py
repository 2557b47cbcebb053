# Writes an Internet file that the viewer must refuse: zip_visor.py KIND PATH [XML].
# "muchos": 110 members of 1,000,000 zero bytes each (a small file that unpacks to 110 MB);
# "tamano_falso": one member, the document XML, whose declared size is not its own.
import struct
import sys
import zipfile

tipo, ruta = sys.argv[1], sys.argv[2]
if tipo == "muchos":
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        for n in range(110):
            z.writestr("declaracion%03d.xml" % n, bytes(1_000_000))
elif tipo == "tamano_falso":
    with open(sys.argv[3], "rb") as f:
        xml = f.read()
    with zipfile.ZipFile(ruta, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("declaracion.xml", xml)
    datos = bytearray(open(ruta, "rb").read())
    falso = len(xml) + 1000
    # The uncompressed size in the local header (offset 22) and in the central directory (24).
    local = datos.find(b"PK\x03\x04")
    struct.pack_into("<I", datos, local + 22, falso)
    central = datos.find(b"PK\x01\x02")
    struct.pack_into("<I", datos, central + 24, falso)
    open(ruta, "wb").write(bytes(datos))
else:
    sys.exit("unknown kind " + tipo)
