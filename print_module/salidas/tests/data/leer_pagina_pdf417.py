# Decodes every PDF417 symbol of a rendered page with zxing-cpp and prints their bytes in
# hexadecimal, one line per symbol, in the order they stand on the page (rows, then columns).
import sys

import zxingcpp
from PIL import Image

imagen = Image.open(sys.argv[1]).convert("L")
leidos = zxingcpp.read_barcodes(imagen, formats=zxingcpp.BarcodeFormat.PDF417)
fila = int(sys.argv[2]) if len(sys.argv) > 2 else 200
simbolos = sorted(
    (r for r in leidos if r.valid),
    key=lambda r: (r.position.top_left.y // fila, r.position.top_left.x),
)
for r in simbolos:
    print(r.bytes.hex())
