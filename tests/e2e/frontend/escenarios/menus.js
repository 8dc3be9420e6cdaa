// A real menu bar and a context menu. manejar_menus.py, beside the program, chooses the
// items with the keyboard, dismisses the popup and closes the window.
function esperar(cola, condicion, texto, ms = 40000) {
  return new Promise((resolver, rechazar) => {
    const revisar = () => {
      const i = cola.eventos.findIndex(condicion);
      if (i >= 0) {
        resolver(cola.eventos.splice(i, 1)[0]);
        return true;
      }
      return false;
    };
    if (revisar()) return;
    const plazo = setTimeout(() => rechazar(new Error('no llegó ' + texto)), ms);
    cola.avisar = () => {
      if (revisar()) clearTimeout(plazo);
    };
  });
}

export async function ejecutar(t) {
  t.cerrar = false;
  const inv = t.ipc.invoke;
  const m = (comando, args) => inv('plugin:menu|' + comando, args);
  const cola = { eventos: [], avisar: () => {} };
  await t.ipc.listen('menu-event', (e) => {
    cola.eventos.push(e.payload);
    cola.avisar();
  });

  const guardar = await m('new', { kind: 'normal', id: 'guardar', text: 'Guardar', accelerator: 'CmdOrCtrl+G' });
  const auto = await m('new', { kind: 'check', id: 'auto', text: 'Automático', checked: false });
  const acerca = await m('new', { kind: 'normal', id: 'acerca', text: 'Acerca de' });
  const mas = await m('new', { kind: 'submenu', id: 'mas', text: 'Más', items: [acerca.rid] });
  const archivo = await m('new', { kind: 'submenu', text: 'Archivo', items: [guardar.rid, auto.rid] });
  await m('append', { rid: archivo.rid, items: [mas.rid] });
  const separador = await m('new', { kind: 'separator' });
  await m('insert', { rid: archivo.rid, items: separador.rid, position: 2 });
  const barra = await m('new', { kind: 'menu', items: [archivo.rid] });
  t.igual(guardar.id, 'guardar', 'new da el id de la página');
  t.igual(archivo.id, String(archivo.rid), 'sin id de la página, el id es el número');

  t.igual((await m('items', { rid: archivo.rid })).map((i) => [i.kind, i.id]),
    [['normal', 'guardar'], ['check', 'auto'], ['separator', String(separador.rid)], ['submenu', 'mas']],
    'items en su orden, con sus clases');
  t.igual((await m('get', { rid: barra.rid, id: 'acerca' })).rid, acerca.rid, 'get busca en los submenús');
  t.igual(await m('get', { rid: barra.rid, id: 'nada' }), null, 'get de un id ausente da null');
  t.igual(await m('text', { rid: guardar.rid }), 'Guardar', 'text');
  await m('set_text', { rid: acerca.rid, text: 'Acerca de «Kelvara»' });
  t.igual(await m('text', { rid: acerca.rid }), 'Acerca de «Kelvara»', 'set_text');
  await m('set_enabled', { rid: acerca.rid, enabled: false });
  t.igual(await m('is_enabled', { rid: acerca.rid }), false, 'set_enabled');
  t.igual(await m('is_checked', { rid: auto.rid }), false, 'is_checked al empezar');
  await t.rechaza(m('is_checked', { rid: guardar.rid }),
    'a normal has no checked state; only a check item has one', 'un elemento normal no se marca');
  await t.rechaza(m('set_accelerator', { rid: guardar.rid, accelerator: 'Ctrl+Nada' }),
    'invalid accelerator "Ctrl+Nada": unknown key Nada', 'un atajo inválido');
  const icono = await inv('plugin:image|new', new Uint8Array(16 * 16 * 4).fill(200), { headers: { width: 16, height: 16 } });
  t.igual(await m('set_icon', { rid: acerca.rid, icon: icono }), null, 'set_icon con una imagen');
  await t.rechaza(m('append', { rid: archivo.rid, items: [archivo.rid] }), 'a submenu cannot go inside itself',
    'un submenú no entra en sí mismo');
  const quitado = await m('remove_at', { rid: archivo.rid, position: 2 });
  t.igual(quitado.rid, separador.rid, 'remove_at da lo quitado');
  await m('remove', { rid: archivo.rid, item: mas.rid });
  await m('prepend', { rid: archivo.rid, items: [] });
  await m('append', { rid: archivo.rid, items: [mas.rid] });

  await t.rechaza(m('set_as_windows_menu_for_nsapp', { rid: barra.rid }),
    'plugin:menu|set_as_windows_menu_for_nsapp is for macOS only; this platform has no such menu', 'solo macOS');
  await t.rechaza(m('set_as_help_menu_for_nsapp', { rid: barra.rid }),
    'plugin:menu|set_as_help_menu_for_nsapp is for macOS only; this platform has no such menu', 'solo macOS');
  await t.rechaza(m('set_as_window_menu', { rid: barra.rid, label: 'nadie' }), 'no window has the label nadie',
    'una ventana que no existe');
  await t.rechaza(m('set_as_window_menu', { rid: archivo.rid }), 'only a menu can be a window\'s menu bar',
    'un submenú no es barra');
  const porDefecto = await m('create_default', {});
  t.igual((await m('items', { rid: porDefecto.rid })).map((i) => i.kind),
    ['submenu', 'submenu', 'submenu', 'submenu'], 'create_default da los submenús de la plataforma');

  t.igual(await m('set_as_window_menu', { rid: barra.rid }), null, 'la barra queda en la ventana');
  t.informar('ok', 'barra de menús puesta; manejar_menus.py elige los elementos');

  const elegido = await esperar(cola, (e) => e.id === 'guardar', 'el evento de Guardar');
  t.igual(elegido, { id: 'guardar', rid: guardar.rid, window: 'main' }, 'elegir Guardar llega a la página');
  const marcado = await esperar(cola, (e) => e.id === 'auto', 'el evento de Automático');
  t.igual(marcado, { id: 'auto', rid: auto.rid, window: 'main', checked: true }, 'elegir Automático lo marca');
  t.igual(await m('is_checked', { rid: auto.rid }), true, 'is_checked sigue al usuario');
  const atajo = await esperar(cola, (e) => e.id === 'guardar', 'el evento del atajo Ctrl+G');
  t.igual(atajo, { id: 'guardar', rid: guardar.rid, window: 'main' }, 'el atajo Ctrl+G elige Guardar');

  // The ids end with close, but a closed item stays in the menus that hold it.
  await inv('plugin:resources|close', { rid: guardar.rid });
  await t.rechaza(m('text', { rid: guardar.rid }), 'resource ' + guardar.rid + ' has been closed',
    'un elemento cerrado ya no responde por su id');
  const otra = (await m('items', { rid: archivo.rid }))[0];
  t.ok(otra.id === 'guardar' && otra.rid !== guardar.rid, 'items lo devuelve con un id nuevo');

  const contexto = await m('new', { kind: 'menu', items: [acerca.rid] });
  t.igual(await m('popup', { rid: contexto.rid, position: { x: 40, y: 60 } }), null, 'popup abre el menú contextual');
  t.informar('ok', 'menú contextual abierto; manejar_menus.py lo cierra');
}
