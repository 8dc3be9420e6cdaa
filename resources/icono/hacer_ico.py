#!/usr/bin/env python3
"""Makes the Windows icon group from the program's icon: kelvara-256.png scaled down to 16, 24,
32, 48 and 64 pixels, each image a 32-bit PNG, packed into one .ico.

Usage: hacer_ico.py ICONO.png SALIDA.ico [CARPETA_RGBA]
With CARPETA_RGBA it also writes kelvara-N.rgba there: each image's raw pixels (red, green, blue,
alpha, rows top to bottom), which the resource tests compare with what Windows loads.
"""
import os
import struct
import sys
import zlib

LADOS = (16, 24, 32, 48, 64, 256)


def leer_png(ruta):
    with open(ruta, "rb") as f:
        datos = f.read()
    if datos[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{ruta}: not a PNG")
    pos, idat, cabecera = 8, b"", None
    while pos < len(datos):
        (largo,) = struct.unpack(">I", datos[pos:pos + 4])
        tipo = datos[pos + 4:pos + 8]
        cuerpo = datos[pos + 8:pos + 8 + largo]
        if tipo == b"IHDR":
            cabecera = struct.unpack(">IIBBBBB", cuerpo)
        elif tipo == b"IDAT":
            idat += cuerpo
        pos += 12 + largo
    ancho, alto, bits, color, _, _, entrelazado = cabecera
    if (bits, color, entrelazado) != (8, 6, 0):
        sys.exit(f"{ruta}: only 8-bit RGBA, non-interlaced PNGs are read")
    crudo = zlib.decompress(idat)
    paso = ancho * 4
    filas, anterior = [], bytearray(paso)
    for y in range(alto):
        filtro = crudo[y * (paso + 1)]
        fila = bytearray(crudo[y * (paso + 1) + 1:(y + 1) * (paso + 1)])
        for i in range(paso):
            a = fila[i - 4] if i >= 4 else 0
            b = anterior[i]
            c = anterior[i - 4] if i >= 4 else 0
            if filtro == 1:
                fila[i] = (fila[i] + a) & 255
            elif filtro == 2:
                fila[i] = (fila[i] + b) & 255
            elif filtro == 3:
                fila[i] = (fila[i] + (a + b) // 2) & 255
            elif filtro == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                fila[i] = (fila[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        filas.append(fila)
        anterior = fila
    return ancho, alto, filas


def pesos(origen, destino):
    """For each target pixel, the source pixels it covers and how much of each (area average)."""
    escala = origen / destino
    todos = []
    for i in range(destino):
        inicio, fin = i * escala, (i + 1) * escala
        lista = []
        j = int(inicio)
        while j < fin and j < origen:
            cubierto = min(fin, j + 1) - max(inicio, j)
            if cubierto > 1e-9:
                lista.append((j, cubierto / escala))
            j += 1
        todos.append(lista)
    return todos


def escalar(ancho, alto, filas, lado):
    """Area-averaged, with colour weighted by alpha so transparent pixels lend no colour."""
    if lado == ancho == alto:
        return [bytes(f) for f in filas]
    px, py = pesos(ancho, lado), pesos(alto, lado)
    salida = []
    for y in range(lado):
        fila = bytearray()
        for x in range(lado):
            r = g = b = a = 0.0
            for sy, wy in py[y]:
                origen = filas[sy]
                for sx, wx in px[x]:
                    w = wx * wy
                    alfa = origen[sx * 4 + 3] * w
                    r += origen[sx * 4] * alfa
                    g += origen[sx * 4 + 1] * alfa
                    b += origen[sx * 4 + 2] * alfa
                    a += alfa
            if a > 0:
                fila.extend((round(r / a), round(g / a), round(b / a), min(255, round(a))))
            else:
                fila.extend((0, 0, 0, 0))
        salida.append(bytes(fila))
    return salida


def png(lado, filas):
    def trozo(tipo, datos):
        cuerpo = tipo + datos
        return struct.pack(">I", len(datos)) + cuerpo + struct.pack(">I", zlib.crc32(cuerpo) & 0xFFFFFFFF)

    crudo = b"".join(b"\x00" + f for f in filas)
    return (b"\x89PNG\r\n\x1a\n" + trozo(b"IHDR", struct.pack(">IIBBBBB", lado, lado, 8, 6, 0, 0, 0)) +
            trozo(b"IDAT", zlib.compress(crudo, 9)) + trozo(b"IEND", b""))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit(__doc__)
    ancho, alto, filas = leer_png(sys.argv[1])
    imagenes = [(lado, escalar(ancho, alto, filas, lado)) for lado in LADOS]
    cuerpos = [png(lado, f) for lado, f in imagenes]
    ico = struct.pack("<HHH", 0, 1, len(imagenes))
    desplazamiento = 6 + 16 * len(imagenes)
    for (lado, _), cuerpo in zip(imagenes, cuerpos):
        medida = 0 if lado == 256 else lado  # 0 stands for 256
        ico += struct.pack("<BBBBHHII", medida, medida, 0, 0, 1, 32, len(cuerpo), desplazamiento)
        desplazamiento += len(cuerpo)
    ico += b"".join(cuerpos)
    with open(sys.argv[2], "wb") as f:
        f.write(ico)
    if len(sys.argv) == 4:
        os.makedirs(sys.argv[3], exist_ok=True)
        for lado, f in imagenes:
            with open(os.path.join(sys.argv[3], f"kelvara-{lado}.rgba"), "wb") as salida:
                salida.write(b"".join(f))


if __name__ == "__main__":
    main()
