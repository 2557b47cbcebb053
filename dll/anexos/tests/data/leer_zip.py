# Reads an archive with Python's zipfile: leer_zip.py PATH [PASSWORD]. Prints one line per
# member: name, a tab, the hexadecimal content; "CIFRADO" when a password is needed.
import os
import sys
import zipfile

clave = os.fsencode(sys.argv[2]) if len(sys.argv) > 2 else None
with zipfile.ZipFile(sys.argv[1]) as z:
    for info in z.infolist():
        try:
            print(info.filename + "\t" + z.read(info, pwd=clave).hex())
        except RuntimeError:
            print(info.filename + "\tCIFRADO")
