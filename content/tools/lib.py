"""Small builders for scene-file objects (see content/FORMAT.md).

Every builder returns plain dicts and lists, so a scene is ordinary Python data until
build_scenes.py writes it out as JSON.
"""


def obj(name, *kids, id=None, comps=(), active=True, pos=None, rot=None, scale=None, tag=None, layer=None,
        children=()):
    """A scene object. Children come positionally and/or as `children`, nested lists allowed."""
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if layer:
        o["layer"] = layer
    if not active:
        o["active"] = False
    if pos is not None:
        o["position"] = [round(float(v), 3) for v in pos]
    if rot is not None:
        o["rotation"] = [round(float(v), 3) for v in rot]
    if scale is not None:
        o["scale"] = [round(float(v), 3) for v in scale]
    comps = [c for c in comps if c]
    if comps:
        o["components"] = comps
    kids = flatten(list(kids) + list(children or ()))
    if kids:
        o["children"] = kids
    return o


def flatten(items):
    out = []
    for item in items:
        if item is None:
            continue
        if isinstance(item, (list, tuple)):
            out.extend(flatten(item))
        else:
            out.append(item)
    return out


def comp(type_, enabled=True, **fields):
    c = {"type": type_}
    if not enabled:
        c["enabled"] = False
    c.update({k: v for k, v in fields.items() if v is not None})
    return c


def call(target, method, arg=None, component=None):
    """A binding: a registered method, or an engine operation such as GameObject.SetActive."""
    b = {"target": target}
    if component:
        b["component"] = component
    b["method"] = method
    if arg is not None:
        b["arg"] = arg
    return b


def set_field(target, component, field, value):
    """A binding that sets a registered field."""
    return {"target": target, "component": component, "field": field, "arg": value}


def show(target, on=True):
    return call(target, "GameObject.SetActive", on)


def ctl(method, arg=None):
    """A binding to the mission controller."""
    return call("gsh", method, arg, "Gameplay_Script_Handler")


def menu(method, arg=None):
    """A binding to the menu controller."""
    return call("menuRoot", method, arg, "Menus_Script_Handler")


# ---- 3D ------------------------------------------------------------------------------------

def mesh(shape="box", size=(1, 1, 1), colour="#ffffff", label=None, material=None, enabled=True, model=None):
    """A drawn shape; `model` names a model of the browser's kit drawn in its place, fitted to `size`."""
    return comp("MeshRenderer", enabled=enabled, shape=shape, size=list(size), colour=colour, label=label,
                material=material, model=model)


def box_collider(size, center=None, trigger=False, enabled=True):
    return comp("BoxCollider", enabled=enabled, size=list(size), center=list(center) if center else None,
                isTrigger=True if trigger else None)


def block(name, pos, size, colour, label=None, solid=True, id=None, rot=None, active=True, model="block"):
    """A box that draws and, when solid, blocks walkers and cars. Its origin is on the ground,
    and so is the bottom of its model (a plain box unless another is named)."""
    w, h, d = size
    return obj(name, id=id, pos=pos, rot=rot, active=active, comps=[
        mesh("box", size, colour, label, model=model),
        box_collider(size, center=(0, h / 2, 0)) if solid else None,
    ])


def volume(name, pos, size, *children, id=None, comps=(), active=True, rot=None, tag=None, layer=None):
    """A trigger volume standing on the ground."""
    return obj(name, *children, id=id, pos=pos, rot=rot, active=active, tag=tag, layer=layer,
               comps=[box_collider(size, center=(0, size[1] / 2, 0), trigger=True)] + list(comps))


def mark(name, pos, rot=(0, 0, 0), id=None):
    """An empty placement mark."""
    return obj(name, id=id, pos=pos, rot=rot)


def audio(clip=None, loop=False, play_on_awake=False, volume=None, enabled=True):
    return comp("AudioSource", enabled=enabled, clip=clip, loop=loop or None, playOnAwake=play_on_awake,
                volume=volume)


def camera(depth=2, fov=60, **fields):
    return comp("Camera", depth=depth, fieldOfView=fov, **fields)


def anim(clip, keys, loop=False, play=True):
    return comp("Animation", clip=clip, keys=keys, loop=loop or None, playAutomatically=play)


def key(t, pos=None, rot=None, scale=None):
    k = {"t": t}
    if pos is not None:
        k["position"] = list(pos)
    if rot is not None:
        k["rotation"] = list(rot)
    if scale is not None:
        k["scale"] = list(scale)
    return k


# ---- Interface -----------------------------------------------------------------------------

def rect(pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), pivot=None, stretch=False):
    """Equal anchors pin the widget; stretch=True fills the parent (size adds to it)."""
    if stretch:
        return comp("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], pos=list(pos), size=list(size))
    return comp("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor),
                pivot=list(pivot) if pivot else None, pos=list(pos), size=list(size))


def image(colour="#ffffff", sprite=None, raycast=True, filled=None, fill=None, override=None):
    return comp("Image", sprite=sprite, colour=colour, raycastTarget=None if raycast else False,
                imageType="filled" if filled else None, fillMethod=filled, fillAmount=fill, overrideSprite=override)


def canvas(name, *kids, id=None, order=0, active=True, comps=(), children=()):
    return obj(name, *kids, id=id, active=active, comps=[comp("Canvas", sortOrder=order)] + list(comps),
               children=children)


def panel(name, *kids, id=None, pos=(0, 0), size=(100, 100), anchor=(0.5, 0.5), colour="#000000c0",
          sprite=None, active=True, stretch=False, raycast=True, comps=(), children=()):
    return obj(name, *kids, id=id, active=active, children=children,
               comps=[rect(pos, size, anchor, stretch=stretch), image(colour, sprite, raycast)] + list(comps))


def group(name, *kids, id=None, active=True, comps=(), children=()):
    """A container that fills its parent and draws nothing."""
    return obj(name, *kids, id=id, active=active, comps=[rect(stretch=True, size=(0, 0))] + list(comps),
               children=children)


def text(name, value, pos=(0, 0), size=(400, 60), anchor=(0.5, 0.5), font=28, colour="#ffffff",
         align="middle-center", id=None, active=True, comps=()):
    return obj(name, id=id, active=active, comps=[
        rect(pos, size, anchor), comp("Text", text=value, fontSize=font, colour=colour, alignment=align)] + list(comps))


def button(name, label, on_click, pos=(0, 0), size=(200, 70), anchor=(0.5, 0.5), colour="#2f6fd0",
           sprite=None, id=None, active=True, font=26, interactable=True, children=(), comps=()):
    """A button with its label as the last child (so child 0 may be a marker the game uses)."""
    kids = list(children)
    if label is not None:
        kids.append(text("Label", label, size=size, font=font))
    return obj(name, *kids, id=id, active=active, comps=[
        rect(pos, size, anchor), image(colour, sprite),
        comp("Button", onClick=list(on_click), interactable=None if interactable else False)] + list(comps))


def hold_button(name, label, down, up, pos, size=(120, 120), anchor=(0.5, 0.5), colour="#2f6fd0", id=None,
                active=True, comps=()):
    """A button that acts on press and release (event-trigger entries)."""
    return obj(name, text("Label", label, size=size, font=24), id=id, active=active, comps=[
        rect(pos, size, anchor), image(colour),
        comp("EventTrigger", pointerDown=list(down), pointerUp=list(up))] + list(comps))


def control_button(name, label, control, value, pos, size=(130, 130), anchor=(1, 0), colour="#30303090", id=None,
                   font=24, outlined=False):
    """A driving button: while held, the named control reads the value; `outlined` rims it in
    white."""
    return obj(name, text("Label", label, size=size, font=font), id=id, comps=[
        rect(pos, size, anchor), image(colour), comp("ControlButton", control=control, value=value),
        comp("Outline", effectColour="#ffffffd0", effectDistance=[3, 3]) if outlined else None])


def dialog(name, title, body, buttons, id=None, colour="#10203af0", size=(760, 420), active=False, body_id=None,
           font=30, comps=()):
    """A modal dialog: child 0 its frame, child 1 the body with its text on child 0 and the title
    on child 1, in the top of the frame, then buttons. A dialog opened over another (rate us over
    the result) shows its own title on its own frame. The full-screen shade under it stops
    presses from reaching the game."""
    w, h = size
    return obj(name, id=id, active=active, comps=[rect(stretch=True, size=(0, 0)), image("#00000080")] + list(comps),
               children=[
        obj("Frame", comps=[rect((0, 10), size), image(colour)]),
        obj("Body", text("Text", body, pos=(0, -15), size=(w - 60, h - 200), font=font, id=body_id),
            text("Title", title, pos=(0, h / 2 - 45), size=(w - 40, 60), font=40),
            comps=[rect((0, 10), size)]),
        flatten(buttons),
    ])
