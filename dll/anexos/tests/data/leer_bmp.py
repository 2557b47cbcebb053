# Reads a BMP with PIL and prints: mode, width, height, dpi, then one line of 0/1 per row
# (1 = black), top row first.
import sys

from PIL import Image

imagen = Image.open(sys.argv[1])
imagen.load()
print(imagen.format, imagen.mode, imagen.width, imagen.height, round(imagen.info.get("dpi", (0, 0))[0]))
gris = imagen.convert("L")
for y in range(gris.height):
    print("".join("1" if gris.getpixel((x, y)) < 128 else "0" for x in range(gris.width)))
