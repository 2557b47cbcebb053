# Decodes PDF417 pictures with zxing-cpp (pictures opened by PIL): one line per file with the
# hexadecimal bytes, or FALLO when nothing was read.
import sys

import zxingcpp
from PIL import Image

for ruta in sys.argv[1:]:
    imagen = Image.open(ruta).convert("L")
    leidos = zxingcpp.read_barcodes(imagen, formats=zxingcpp.BarcodeFormat.PDF417)
    print(leidos[0].bytes.hex() if len(leidos) == 1 and leidos[0].valid else "FALLO")
