// The application's menu bar goes above the web view of every window, open or opened later.
function hasta(condicion, ms = 10000) {
  return new Promise((resolver) => {
    const fin = Date.now() + ms;
    const revisar = () => {
      if (condicion() || Date.now() > fin) resolver(condicion());
      else setTimeout(revisar, 50);
    };
    revisar();
  });
}

function abrir() {
  const w = window.open('', '_blank');
  w.document.open();
  w.document.write('<!DOCTYPE html><title>Otra</title><p>otra</p>');
  w.document.close();
  return w;
}

export async function ejecutar(t) {
  const m = (comando, args) => t.ipc.invoke('plugin:menu|' + comando, args);
  const alto = window.innerHeight;
  const primera = abrir();
  t.ok(await hasta(() => primera.innerHeight > 0), 'se abre una ventana antes de la barra');
  const altoPrimera = primera.innerHeight;

  const uno = await m('new', { kind: 'normal', text: 'Uno' });
  const archivo = await m('new', { kind: 'submenu', text: 'Archivo', items: [uno.rid] });
  const barra = await m('new', { kind: 'menu', items: [archivo.rid] });
  t.igual(await m('set_as_app_menu', { rid: barra.rid }), null, 'set_as_app_menu');

  t.ok(await hasta(() => window.innerHeight < alto),
    'la vista de la ventana principal queda bajo la barra (' + alto + ' → ' + window.innerHeight + ')');
  t.ok(await hasta(() => primera.innerHeight < altoPrimera),
    'también en la ventana que ya estaba abierta (' + altoPrimera + ' → ' + primera.innerHeight + ')');
  const segunda = abrir();
  t.ok(await hasta(() => segunda.innerHeight > 0 && segunda.innerHeight === primera.innerHeight),
    'y en la que se abre después (' + segunda.innerHeight + ')');

  // A later window menu replaces the bar of that window alone.
  const vacio = await m('new', { kind: 'menu' });
  t.igual(await m('set_as_window_menu', { rid: vacio.rid, label: 'emergente-0' }), null,
    'set_as_window_menu con la etiqueta de otra ventana');
  // At the pointer, and left open: the window closes under it.
  t.igual(await m('popup', { rid: barra.rid }), null, 'popup en el puntero');
  await t.rechaza(m('popup', { rid: uno.rid }), 'only a menu or a submenu can pop up', 'un elemento no se abre solo');
  primera.close();
  segunda.close();
  t.ok(await hasta(() => primera.closed && segunda.closed), 'las ventanas nuevas se cierran');
}
