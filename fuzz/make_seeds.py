#!/usr/bin/env python3
"""Writes the seeds in fuzz/corpus/: a few small, valid inputs for each target, from which libFuzzer mutates.

Messages are written in protobuf's text form and encoded by protoc, so that they stay readable here.
Run again after changing a schema or the layout of a target's input; the seeds are committed.
"""

import json
import pathlib
import shutil
import struct
import subprocess
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
CORPUS = ROOT / "fuzz" / "corpus"
SCHEMAS = [ROOT / "src/syncmodel/schemas", ROOT / "src/services/protocols/schemas"]


def encode(message_type, text, schema="ServiceModels.proto"):
    includes = [f"-I{folder}" for folder in SCHEMAS]
    return subprocess.run(["protoc", *includes, f"--encode=Morvane.{message_type}", schema],
                          input=text.encode(), capture_output=True, check=True).stdout


def octal(data):
    """Bytes as a string of protobuf's text form."""
    return "".join(f"\\{byte:03o}" for byte in data)


def png(width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + bytes(row) for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")


def seeds():
    # model_items: the kind's number, then the carrier (object 0, instance 1, prefab 2, mesh 3, material 4, texture 5).
    quad = """mesh { id { value: "quad" } name: "Quad"
        vertices { x: 0 y: 0 z: 0 } vertices { x: 1 y: 0 z: 0 } vertices { x: 1 y: 1 z: 0 } vertices { x: 0 y: 1 z: 0 }
        normals { z: -1 } normals { z: -1 } normals { z: -1 } normals { z: -1 }
        uvs { x: 0 } uvs { x: 1 } uvs { x: 1 y: 1 } uvs { y: 1 }
        subMeshes { triangles: [0, 1, 2, 0, 2, 3] } subMeshes { triangles: [2, 1, 0] } }"""
    transform = "transform { trs { position { x: 1 y: 2 z: 3 } rotation { w: 1 } scale { x: 1 y: 1 z: 1 } } }"
    metadata = 'metadata { parameters { key: "Category" value { value: "Doors" parameterGroup: "Identity" visible: true } } }'
    yield "model_items", "mesh", b"\x03" + encode("MeshAsset", quad)
    yield "model_items", "mesh-bare", b"\x03" + encode("MeshAsset", 'mesh { id { value: "m" } vertices {} vertices {} vertices {} subMeshes { triangles: [0, 1, 2] } }')
    yield "model_items", "material", b"\x04" + encode("MaterialAsset", """material { id { value: "glass" } name: "Glass"
        albedoColor { x: 0.2 y: 0.4 z: 0.8 w: 1 } alpha: 0.5 glossiness: 0.9 metallic: 0.1 isDoubleSided: true
        albedoMap { textureId { value: "bricks" } tiling { x: 2 y: 2 } rotationDegrees: 90 }
        emission { x: 1 y: 0.5 } emissionTemperature: 3000 }""")
    yield "model_items", "texture", b"\x05" + encode("TextureAsset", 'texture { id { value: "bricks" } name: "Bricks" source: "%s" }' % octal(png(2, 2, [[255, 0, 0, 0, 255, 0], [0, 0, 255, 255, 255, 255]])))
    yield "model_items", "texture-normal", b"\x05" + encode("TextureAsset", 'texture { id { value: "bumps" } convertToNormalMap: true source: "%s" }' % octal(png(3, 1, [[0, 0, 0, 255, 255, 255, 0, 0, 0]])))
    yield "model_items", "object", b"\x00" + encode("ObjectAsset", f"""object {{ id {{ value: "lamp" }} name: "Lamp" {transform}
        meshId {{ value: "quad" }} materialIds {{ value: "glass" }} materialIds {{ }} {metadata}
        children {{ name: "Bulb" light {{ type: POINT color {{ x: 1 y: 1 z: 1 w: 1 }} intensity: 800 intensityUnit: LUMEN range: 5 }} }}
        children {{ name: "View" camera {{ name: "Hall" fov: 40 nearPlane: 0.1 farPlane: 100 aspect: 1.5 }} }}
        children {{ name: "Shade" meshId {{ value: "quad" }} children {{ meshId {{ value: "quad" }} }} }} }}""")
    yield "model_items", "instance", b"\x01" + encode("ObjectInstanceAsset", f'instance {{ id {{ value: "door-1" }} name: "Door" objectId {{ value: "door" }} {transform} {metadata} }}')
    yield "model_items", "prefab", b"\x02" + encode("PrefabAsset", f"""prefab {{ id {{ value: "room" }} name: "Room"
        instances {{ id {{ value: "a" }} objectId {{ value: "chair" }} {transform} }}
        instances {{ id {{ value: "b" }} objectId {{ value: "table" }} transform {{ matrix {{ c0 {{ x: 1 }} c1 {{ y: 1 }} c2 {{ z: 1 }} c3 {{ w: 1 }} }} }} }} }}""")

    # The stored forms: the kind's number plus 6, then the file.
    yield "model_items", "stored-mesh", b"\x09" + encode("MeshData", "version { major: 1 } " + quad[len("mesh {"):-1], "Mesh.proto")
    yield "model_items", "stored-object", b"\x06" + encode("ObjectData", f'version {{ major: 1 }} id {{ value: "chair" }} meshId {{ value: "quad" }} {transform}', "Object.proto")
    yield "model_items", "stored-old", b"\x0b" + encode("TextureData", 'version { major: 0 minor: 9 } id { value: "t" }', "Texture.proto")

    # manifests: the manifest's length in two bytes, the manifest, then a delta.
    def entry(kind, name, hash_byte, box=""):
        return f'{{ key {{ id {{ value: "{name}" }} assetType: {kind} }} hash: "{chr(hash_byte) * 16}" modelPath: "{name}.m" {box} }}'
    box = "boundingBox { min { x: -1 y: -1 z: -1 } max { x: 1 y: 1 z: 1 } }"
    manifest = encode("ManifestData", f'sourceId: "design" manifestVersion: "1" entries {entry("MESH", "quad", 97)} entries {entry("OBJECT_INSTANCE", "door-1", 98, box)} entries {entry("MATERIAL", "glass", 99)}', "Manifest.proto")
    old_form = encode("ManifestData", f"""sourceId: "old" deprecatedEntries {{ key: "SyncMesh;quad" value {{ hashString: "{'a' * 32}" modelPath: "q" }} }}
        deprecatedEntries {{ key: "SyncObjectInstance;door" value {{ hashString: "{'0123456789abcdef' * 2}" {box} }} }}""", "Manifest.proto")
    delta = encode("ManifestDeltaResponse", f'version: "2" modifiedEntries {entry("MESH", "quad", 100)} modifiedEntries {entry("TEXTURE", "bricks", 101)} removedKeys {{ id {{ value: "glass" }} assetType: MATERIAL }}')
    reset = encode("ManifestDeltaResponse", f'version: "3" reset: true modifiedEntries {entry("OBJECT", "lamp", 102)}')
    for name, head, tail in [("delta", manifest, delta), ("reset", manifest, reset), ("old-form", old_form, delta), ("fresh", b"", delta)]:
        yield "manifests", name, struct.pack("<H", len(head)) + head + tail

    # chunks: each chunk's length in one byte, then the chunk.
    mesh = encode("MeshAsset", quad)
    def chunked(pieces, announced):
        out = b""
        for index, piece in enumerate(pieces):
            chunk = encode("MessageChunk", f'totalMessageLength: {announced if index == 0 or index % 2 else 0} chunkData: "{octal(piece)}"')
            out += bytes([len(chunk)]) + chunk
        return out
    yield "chunks", "three", chunked([mesh[:60], mesh[60:120], mesh[120:]], len(mesh))
    yield "chunks", "one", chunked([mesh[:200]], min(len(mesh), 200)) if len(mesh) <= 200 else chunked([mesh[:100], mesh[100:200], mesh[200:]], len(mesh))
    yield "chunks", "short", chunked([mesh[:50]], len(mesh))

    # deep_links: the text of a link.
    for name, link in [("login", "morvane://implicit/callback/login/?jwt=tok%2Dfirst&state=0f1e2d"),
                       ("login-route", "morvane://implicitcallbacklogin?jwt=a.b.c&state=s"),
                       ("open", "morvane://openprojectrequest/s/server-1/p/project%201/src/design/viewer?jwt=t"),
                       ("share", "https://share.example.test/p/4f0a9c?jwt=abc"),
                       ("share-route", "MORVANE://OpenShareLink/p/token"),
                       ("ipv6", "http://[::1]:8080/a/../b/./c?x=1&y=%zz#frag"),
                       ("web", "https://links.example.test:443/path?jwt&state=%E2%82%AC"),
                       ("escaped-host", "h://%339994"),
                       ("escape-left-in-host", "h://%3%3388"),
                       ("escape-of-escape-in-host", "https://a%2525252e.test/x")]:
        yield "deep_links", name, link.encode()

    # user_files: 0 deployment settings, 1 preferences, 2 project.data; then the file.
    yield "user_files", "deployment", b"\x00" + (ROOT / "assets/settings/deployment.json").read_bytes()
    yield "user_files", "deployment-partial", b"\x00" + b'{"local": {"projectPort": 1, "hostPattern": "{service}.local"}, "identity.baseAddress": "http://127.0.0.1:9", "linkDomains": []}'
    yield "user_files", "preferences", b"\x01" + '{"login.region": "china", "name": "\\u00e9t\\u00e9", "empty": ""}'.encode()
    yield "user_files", "preferences-wrong", b"\x01" + b'{"a": "x", "b": 1}'
    yield "user_files", "project", b"\x02" + encode("HostedProject", """project { id: "p-1" name: "Tower / Phase 2" accessList: [VIEW_PROJECT, SHARE_PROJECT] organizationName: "Builders" }
        syncServer { machineName: "this-device" serverId: "srv" endpointAddresses: "127.0.0.1:10010" userName: "ada" isOnline: true }
        sourceList { id: "design" name: "Design" lastPublished { seconds: 1700000000 } }""", "ProjectServer/Common.proto")
    yield "user_files", "project-dots", b"\x02" + encode("HostedProject", 'project { id: ".." name: ".." } syncServer { machineName: ".." serverId: "..%2F" }', "ProjectServer/Common.proto")


    # annotation_json: the answer's kind (0 the feed, 1 topic, 2 comment, 3 topics, 4 comments, 5 permissions,
    # 6 a new topic, 7 a topic's removal, 8 a comment's removal), then its text.
    author = {"Id": "u-1", "FullName": "Ada Lovelace", "ColorIndex": 3}
    place = {"Position": {"X": 1.5, "Y": 0, "Z": -2}, "Rotation": {"X": 0, "Y": 0, "Z": 0, "W": 1}}
    topic = {"Id": 7, "ServerId": "srv", "ProjectId": "p-1", "SourceId": "design", "SyncObjectId": "door-1",
             "Title": "Door swing", "CreationAuthor": author, "CreationDateTicks": 638000000000000000,
             "ModifiedAuthor": None, "ModifiedDateTicks": 0, "Description": "Opens into the hall", "Stage": 1,
             "LocalTransform": place, "WorldTransform": place, "CameraTransform": {"Position": None, "Rotation": None}}
    comment = {"Id": 11, "TopicId": 7, "DateTicks": 638000000000000001, "Author": author, "Comment": "Agreed",
               "ModifiedDateTicks": 0}
    events = {"LastEventId": 42, "Events": [
        {"EventType": 0, "RawEventData": None},
        {"EventType": 1, "RawEventData": json.dumps(topic)},
        {"EventType": 3, "RawEventData": json.dumps({"Id": 7, "DeletedCommentIds": [11, 12]})},
        {"EventType": 4, "RawEventData": json.dumps(comment)},
        {"EventType": 6, "RawEventData": json.dumps({"ObjectId": 11})}]}
    for name, kind, answer in [("feed", 0, events), ("feed-empty", 0, {"LastEventId": 0, "Events": []}),
                               ("topic", 1, topic), ("comment", 2, comment), ("topics", 3, {"Topics": [topic, {}]}),
                               ("comments", 4, {"Comments": [comment]}), ("permissions", 5, {"PermissionGroup": 2}),
                               ("new-topic", 6, {"Topic": topic, "InitialComment": comment}),
                               ("topic-removed", 7, {"Id": 7, "DeletedCommentIds": []}),
                               ("comment-removed", 8, {"ObjectId": 11})]:
        yield "annotation_json", name, bytes([kind]) + json.dumps(answer).encode()

    # geocoder_json: the answer to a look-up.
    result = {"formatted_address": "Main Street 1, Springfield", "partial_match": True,
              "geometry": {"location": {"lat": 52.37, "lng": 4.89}, "location_type": "APPROXIMATE"}}
    for name, answer in [("found", {"status": "OK", "results": [result, {"geometry": {"location": {"lat": -33.9, "lng": 151.2}}}]}),
                         ("none", {"status": "ZERO_RESULTS", "results": []}),
                         ("refused", {"status": "REQUEST_DENIED", "error_message": "The key is not valid."})]:
        yield "geocoder_json", name, json.dumps(answer).encode()

    # room_packets: 0 for the game session, 1 for the voice relay; then the packet (docs/protocols.md).
    def blob(data):
        return struct.pack("<I", len(data)) + data
    for name, packet in [("hello", b"\x01\x01" + blob(b"session-1")),
                         ("welcome", b"\x02" + struct.pack("<Id", 3, 12.5)),
                         ("spawn", b"\x03" + struct.pack("<I", 3) + blob(b"ada") + struct.pack("<I", 2) + blob(b"micInput") + blob(struct.pack("<f", 0.5)) + blob(b"selection") + blob(b"\x0a\x06design")),
                         ("despawn", b"\x04" + struct.pack("<I", 3)),
                         ("set", b"\x05" + struct.pack("<I", 3) + blob(b"micInput") + blob(struct.pack("<f", 0.25))),
                         ("remove", b"\x06" + struct.pack("<I", 3) + blob(b"selection")),
                         ("clear", b"\x07" + struct.pack("<I", 3)),
                         ("value", b"\x08" + struct.pack("<I", 3) + blob(b"rotation") + b"\x04" + struct.pack("<ffff", 0, 0, 0, 1))]:
        yield "room_packets", "game-" + name, b"\x00" + packet
    for name, packet in [("login", b"\x01\x01" + struct.pack("<I", 1) + blob(b"ada") + blob(b"signed.grant") + b"\x00"),
                         ("mute", b"\x01\x04" + struct.pack("<I", 2) + blob(b"ben") + blob(b"signed.grant") + b"\x01"),
                         ("reply", b"\x02" + struct.pack("<I", 1) + b"\x01"),
                         ("presence", b"\x03" + blob(b"ben") + b"\x01\x00"),
                         ("audio", b"\x04" + blob(b"ben") + struct.pack("<I", 9) + blob(b"\xf8\xff\xfe"))]:
        yield "room_packets", "voice-" + name, b"\x01" + packet

def main():
    for target, name, content in seeds():
        folder = CORPUS / target
        folder.mkdir(parents=True, exist_ok=True)
        (folder / name).write_bytes(content)


if __name__ == "__main__":
    shutil.rmtree(CORPUS, ignore_errors=True)
    main()
