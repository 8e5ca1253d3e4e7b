#!/usr/bin/env python3
"""Adds the texts of the main menu's driving flow, extras, service panels and promotions
(tools/menu_panels.py) to the string tables under content/strings/, in every language. Entries
already in a table are left as they are. Usage: tools/menu_strings.py"""
import json
import os

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
LANGS = ["Spanish", "French", "Portuguese", "Russian", "Thai", "Vietnamese", "Indonesian", "Korean", "Japanese", "Filipino"]

# English: [Spanish, French, Portuguese, Russian, Thai, Vietnamese, Indonesian, Korean, Japanese, Filipino]
T = {
    "Beat the clock on the ridge": ["Gana al reloj en la cresta", "Bats le chrono sur la crête", "Vença o relógio na crista", "Обгони время на хребте", "แข่งกับเวลาบนสันเขา", "Chạy đua với thời gian trên sườn núi", "Kalahkan waktu di punggung bukit", "능선에서 시간과 싸우세요", "尾根で時間に挑め", "Talunin ang oras sa tagaytay"],
    "Bigger game under the canopy": ["Presas mayores bajo la selva", "Du gros gibier sous la canopée", "Presas maiores sob a copa", "Крупная дичь под кронами", "สัตว์ใหญ่ใต้ร่มไม้", "Thú lớn dưới tán rừng", "Buruan besar di bawah kanopi", "숲 아래 더 큰 사냥감", "樹冠の下に大物", "Mas malaking huli sa gubat"],
    "Choose": ["Elegir", "Choisir", "Escolher", "Выбрать", "เลือก", "Chọn", "Pilih", "선택", "選ぶ", "Piliin"],
    "Coin packs": ["Packs de monedas", "Packs de pièces", "Pacotes de moedas", "Наборы монет", "แพ็กเหรียญ", "Gói xu", "Paket koin", "코인 팩", "コインパック", "Mga pakete ng barya"],
    "Coin packs are not sold in this version.": ["Esta versión no vende packs de monedas.", "Pas de packs de pièces dans cette version.", "Esta versão não vende pacotes de moedas.", "В этой версии монеты не продаются.", "เวอร์ชันนี้ไม่มีขายแพ็กเหรียญ", "Phiên bản này không bán gói xu.", "Versi ini tidak menjual paket koin.", "이 버전에서는 코인 팩을 팔지 않습니다.", "このバージョンではコインを販売していません。", "Walang bentang barya sa bersyong ito."],
    "Coins buy weapons; tokens buy vehicles in the garage.": ["Monedas para armas; fichas para vehículos.", "Pièces pour les armes, jetons pour les véhicules.", "Moedas compram armas; fichas compram veículos.", "Монеты — на оружие, жетоны — на машины.", "เหรียญซื้ออาวุธ โทเคนซื้อรถในโรงรถ", "Xu mua vũ khí; token mua xe trong ga-ra.", "Koin untuk senjata; token untuk kendaraan.", "코인은 무기, 토큰은 차고의 차량용입니다.", "コインで武器、トークンで車を買えます。", "Barya sa armas; token sa sasakyan."],
    "Desert hunt": ["Caza en el desierto", "Chasse au désert", "Caça no deserto", "Охота в пустыне", "ล่าในทะเลทราย", "Săn ở sa mạc", "Berburu di gurun", "사막 사냥", "砂漠の狩り", "Pangangaso sa disyerto"],
    "Drive anywhere in the open town": ["Conduce por toda la ciudad", "Roule partout dans la ville", "Dirija por toda a cidade", "Катайся по всему городу", "ขับไปได้ทั่วเมือง", "Lái khắp thị trấn", "Berkendara ke mana saja di kota", "도시 어디든 달리세요", "街中を自由に走ろう", "Magmaneho kahit saan sa bayan"],
    "Extras": ["Extras", "Extras", "Extras", "Ещё", "เพิ่มเติม", "Thêm", "Ekstra", "추가", "その他", "Iba pa"],
    "Free garage tokens: +1500": ["Fichas gratis: +1500", "Jetons gratuits : +1500", "Fichas grátis: +1500", "Бесплатные жетоны: +1500", "โทเคนฟรี: +1500", "Token miễn phí: +1500", "Token gratis: +1500", "무료 토큰: +1500", "無料トークン: +1500", "Libreng token: +1500"],
    "Free ride": ["Paseo libre", "Balade libre", "Passeio livre", "Свободная езда", "ขับอิสระ", "Lái tự do", "Jalan bebas", "자유 주행", "フリー走行", "Malayang biyahe"],
    "Friends": ["Amigos", "Amis", "Amigos", "Друзья", "เพื่อน", "Bạn bè", "Teman", "친구", "フレンド", "Mga kaibigan"],
    "Get coins": ["Conseguir monedas", "Gagner des pièces", "Ganhar moedas", "Получить монеты", "รับเหรียญ", "Nhận xu", "Dapatkan koin", "코인 받기", "コインを獲得", "Kumuha ng barya"],
    "Get it": ["Obtener", "Obtenir", "Obter", "Получить", "รับเลย", "Tải về", "Dapatkan", "받기", "入手", "Kunin"],
    "Getting your vehicle ready...": ["Preparando tu vehículo...", "Préparation du véhicule...", "Preparando seu veículo...", "Готовим машину...", "กำลังเตรียมรถของคุณ...", "Đang chuẩn bị xe...", "Menyiapkan kendaraanmu...", "차량 준비 중...", "車を準備中...", "Inihahanda ang sasakyan..."],
    "Hide banner": ["Ocultar banner", "Masquer la bannière", "Ocultar banner", "Скрыть баннер", "ซ่อนแบนเนอร์", "Ẩn biểu ngữ", "Sembunyikan banner", "배너 숨기기", "バナーを隠す", "Itago ang banner"],
    "Highway at night": ["Autopista de noche", "Autoroute de nuit", "Rodovia à noite", "Трасса ночью", "ทางหลวงยามค่ำ", "Cao tốc về đêm", "Jalan tol malam", "밤의 고속도로", "夜のハイウェイ", "Highway sa gabi"],
    "How do you want to drive?": ["¿Cómo quieres conducir?", "Comment veux-tu rouler ?", "Como quer dirigir?", "Как хочешь ездить?", "อยากขับแบบไหน?", "Bạn muốn lái thế nào?", "Mau berkendara bagaimana?", "어떻게 달릴까요?", "どう走る？", "Paano mo gustong magmaneho?"],
    "Hunt, or watch a video for 200 coins.": ["Caza o mira un vídeo por 200 monedas.", "Chasse, ou regarde une vidéo : 200 pièces.", "Cace ou veja um vídeo por 200 moedas.", "Охоться или смотри видео за 200 монет.", "ล่าสัตว์ หรือดูวิดีโอรับ 200 เหรียญ", "Đi săn, hoặc xem video nhận 200 xu.", "Berburu, atau tonton video: 200 koin.", "사냥하거나 영상을 보고 200코인을 받으세요.", "狩りか動画で200コイン。", "Mangaso o manood ng video: 200 barya."],
    "Jungle hunt": ["Caza en la selva", "Chasse en jungle", "Caça na selva", "Охота в джунглях", "ล่าในป่า", "Săn trong rừng", "Berburu di hutan", "정글 사냥", "ジャングルの狩り", "Pangangaso sa gubat"],
    "Leaderboard": ["Clasificación", "Classement", "Classificação", "Рейтинг", "กระดานผู้นำ", "Bảng xếp hạng", "Papan peringkat", "순위표", "ランキング", "Leaderboard"],
    "More hunts": ["Más cacerías", "Autres chasses", "Mais caçadas", "Ещё охоты", "การล่าอื่นๆ", "Thêm cuộc săn", "Perburuan lain", "더 많은 사냥", "ほかの狩り", "Iba pang pangangaso"],
    "Mountain run": ["Carrera en la montaña", "Course en montagne", "Corrida na montanha", "Горный забег", "วิ่งบนภูเขา", "Chạy trên núi", "Lari gunung", "산악 질주", "山のレース", "Takbo sa bundok"],
    "No friends found yet.": ["Aún no hay amigos.", "Aucun ami pour l'instant.", "Nenhum amigo ainda.", "Друзей пока нет.", "ยังไม่พบเพื่อน", "Chưa có bạn bè.", "Belum ada teman.", "아직 친구가 없습니다.", "フレンドはまだいません。", "Wala pang kaibigan."],
    "Offers from our partners.": ["Ofertas de nuestros socios.", "Offres de nos partenaires.", "Ofertas dos nossos parceiros.", "Предложения партнёров.", "ข้อเสนอจากพันธมิตร", "Ưu đãi từ đối tác.", "Penawaran dari mitra kami.", "파트너 제안입니다.", "パートナーのおすすめ。", "Alok mula sa mga kasosyo."],
    "Online leaderboards need an account.": ["La clasificación en línea requiere cuenta.", "Le classement en ligne demande un compte.", "O ranking online exige uma conta.", "Для онлайн-рейтинга нужен аккаунт.", "กระดานผู้นำออนไลน์ต้องมีบัญชี", "Bảng xếp hạng trực tuyến cần tài khoản.", "Papan peringkat daring butuh akun.", "온라인 순위표는 계정이 필요합니다.", "オンラインランキングにはアカウントが必要です。", "Kailangan ng account ang online ranking."],
    "Or rate it in the store.": ["O valóralo en la tienda.", "Ou note-le dans la boutique.", "Ou avalie na loja.", "Или оцени в магазине.", "หรือให้คะแนนในสโตร์", "Hoặc đánh giá trong cửa hàng.", "Atau beri nilai di toko.", "스토어에서 평가해 주세요.", "ストアで評価してね。", "O i-rate sa store."],
    "Park and drift in the arena": ["Aparca y derrapa en la arena", "Gare-toi et drifte dans l'arène", "Estacione e derrape na arena", "Паркуйся и дрифтуй на арене", "จอดและดริฟต์ในสนาม", "Đỗ xe và drift trong đấu trường", "Parkir dan drift di arena", "아레나에서 주차와 드리프트", "アリーナで駐車とドリフト", "Mag-park at mag-drift sa arena"],
    "Park, drift and jump in the walled arena": ["Aparca, derrapa y salta en la arena", "Gare-toi, drifte et saute dans l'arène", "Estacione, derrape e salte na arena", "Паркуйся, дрифтуй и прыгай на арене", "จอด ดริฟต์ และกระโดดในสนาม", "Đỗ, drift và nhảy trong đấu trường", "Parkir, drift, dan lompat di arena", "벽 두른 아레나에서 주차, 드리프트, 점프", "壁のアリーナで駐車、ドリフト、ジャンプ", "Mag-park, mag-drift at tumalon sa arena"],
    "Parking": ["Aparcar", "Parking", "Estacionar", "Парковка", "จอดรถ", "Đỗ xe", "Parkir", "주차", "駐車", "Pagparada"],
    "Partner offers": ["Ofertas de socios", "Offres partenaires", "Ofertas de parceiros", "Предложения партнёров", "ข้อเสนอพันธมิตร", "Ưu đãi đối tác", "Penawaran mitra", "파트너 제안", "パートナー特典", "Alok ng kasosyo"],
    "Play services": ["Servicios de juego", "Services de jeu", "Serviços de jogo", "Игровые сервисы", "บริการเกม", "Dịch vụ trò chơi", "Layanan game", "게임 서비스", "ゲームサービス", "Serbisyo ng laro"],
    "Roam the town or race the highway": ["Recorre la ciudad o corre en la autopista", "Parcours la ville ou fonce sur l'autoroute", "Rode pela cidade ou corra na rodovia", "Катайся по городу или гоняй по трассе", "ขับเที่ยวในเมืองหรือซิ่งบนทางหลวง", "Dạo phố hoặc đua trên cao tốc", "Jelajahi kota atau ngebut di jalan tol", "도시를 누비거나 고속도로를 달리세요", "街を巡るかハイウェイを走る", "Libutin ang bayan o karera sa highway"],
    "See a partner offer": ["Ver una oferta de socio", "Voir une offre partenaire", "Ver uma oferta de parceiro", "Предложение партнёра", "ดูข้อเสนอพันธมิตร", "Xem ưu đãi đối tác", "Lihat penawaran mitra", "파트너 제안 보기", "パートナー特典を見る", "Tingnan ang alok"],
    "See an offer": ["Ver oferta", "Voir une offre", "Ver oferta", "Смотреть", "ดูข้อเสนอ", "Xem ưu đãi", "Lihat penawaran", "제안 보기", "特典を見る", "Tingnan ang alok"],
    "Share": ["Compartir", "Partager", "Compartilhar", "Поделиться", "แชร์", "Chia sẻ", "Bagikan", "공유", "シェア", "Ibahagi"],
    "Share Hunt": ["Comparte Hunt", "Partage Hunt", "Compartilhe Hunt", "Поделись Hunt", "แชร์ Hunt", "Chia sẻ Hunt", "Bagikan Hunt", "Hunt 공유", "Huntをシェア", "Ibahagi ang Hunt"],
    "Share Hunt to hunt together.": ["Comparte Hunt para cazar juntos.", "Partage Hunt pour chasser ensemble.", "Compartilhe Hunt para caçar juntos.", "Поделись Hunt и охотьтесь вместе.", "แชร์ Hunt เพื่อล่าด้วยกัน", "Chia sẻ Hunt để cùng đi săn.", "Bagikan Hunt untuk berburu bersama.", "Hunt를 공유해 함께 사냥하세요.", "Huntをシェアして一緒に狩ろう。", "Ibahagi ang Hunt para sabay mangaso."],
    "Show banner": ["Mostrar banner", "Afficher la bannière", "Mostrar banner", "Показать баннер", "แสดงแบนเนอร์", "Hiện biểu ngữ", "Tampilkan banner", "배너 보기", "バナーを表示", "Ipakita ang banner"],
    "Sign-in and achievements need an account.": ["El inicio de sesión y los logros requieren cuenta.", "Connexion et succès demandent un compte.", "Login e conquistas exigem uma conta.", "Для входа и достижений нужен аккаунт.", "การลงชื่อเข้าใช้และความสำเร็จต้องมีบัญชี", "Đăng nhập và thành tích cần tài khoản.", "Masuk dan pencapaian butuh akun.", "로그인과 업적은 계정이 필요합니다.", "サインインと実績にはアカウントが必要です。", "Kailangan ng account ang sign-in at tagumpay."],
    "Tell your friends about Hunt.": ["Habla de Hunt a tus amigos.", "Parle de Hunt à tes amis.", "Conte aos amigos sobre Hunt.", "Расскажи друзьям о Hunt.", "บอกเพื่อนเกี่ยวกับ Hunt", "Kể cho bạn bè về Hunt.", "Ceritakan Hunt ke temanmu.", "친구에게 Hunt를 알려 주세요.", "友だちにHuntを教えよう。", "Ikuwento ang Hunt sa mga kaibigan."],
    "The same road under street lights": ["La misma vía bajo las farolas", "La même route sous les lampadaires", "A mesma estrada sob os postes", "Та же дорога под фонарями", "ถนนเดิมใต้แสงไฟ", "Con đường ấy dưới ánh đèn", "Jalan yang sama di bawah lampu", "가로등 아래 같은 길", "街灯の下の同じ道", "Parehong daan sa ilalim ng ilaw"],
    "Track deer across the dunes": ["Sigue ciervos por las dunas", "Traque le cerf dans les dunes", "Rastreie cervos pelas dunas", "Выследи оленей среди дюн", "ตามรอยกวางข้ามเนินทราย", "Lần theo hươu qua đồi cát", "Lacak rusa melintasi bukit pasir", "사구를 넘어 사슴을 쫓으세요", "砂丘で鹿を追え", "Sundan ang usa sa mga buhangin"],
    "Watch a video": ["Ver un vídeo", "Voir une vidéo", "Ver um vídeo", "Смотреть видео", "ดูวิดีโอ", "Xem video", "Tonton video", "영상 보기", "動画を見る", "Manood ng video"],
    "Watch a video: +200 coins": ["Ver un vídeo: +200 monedas", "Voir une vidéo : +200 pièces", "Ver um vídeo: +200 moedas", "Видео: +200 монет", "ดูวิดีโอ: +200 เหรียญ", "Xem video: +200 xu", "Tonton video: +200 koin", "영상 보기: +200 코인", "動画を見る: +200コイン", "Manood: +200 barya"],
    "Weave through traffic, collect coins": ["Esquiva el tráfico y recoge monedas", "Slalome dans le trafic, ramasse des pièces", "Desvie do trânsito e pegue moedas", "Лавируй в потоке, собирай монеты", "ซิกแซกผ่านรถ เก็บเหรียญ", "Luồn lách xe cộ, nhặt xu", "Selip lalu lintas, kumpulkan koin", "차 사이를 누비며 코인을 모으세요", "車をかわしてコインを集めよう", "Sumingit sa trapiko, mangolekta ng barya"],
    "Your coins and levels stay on this device.": ["Tus monedas y niveles quedan en este equipo.", "Tes pièces et niveaux restent sur cet appareil.", "Suas moedas e níveis ficam neste aparelho.", "Монеты и уровни хранятся на устройстве.", "เหรียญและด่านเก็บไว้ในเครื่องนี้", "Xu và màn chơi lưu trên máy này.", "Koin dan level tersimpan di perangkat ini.", "코인과 레벨은 이 기기에 저장됩니다.", "コインとレベルはこの端末に保存されます。", "Nasa device na ito ang barya at level mo."],
    "Your progress is kept on this device.": ["Tu progreso se guarda en este equipo.", "Ta progression reste sur cet appareil.", "Seu progresso fica neste aparelho.", "Прогресс хранится на устройстве.", "ความคืบหน้าเก็บไว้ในเครื่องนี้", "Tiến trình được lưu trên máy này.", "Progresmu tersimpan di perangkat ini.", "진행 상황은 이 기기에 저장됩니다.", "進行状況はこの端末に保存されます。", "Nasa device na ito ang progreso mo."],
    "Locked: {0} coins needed, you have {1}": ["Bloqueado: necesitas {0} monedas, tienes {1}", "Verrouillé : il faut {0} pièces, tu en as {1}", "Bloqueado: precisa de {0} moedas, você tem {1}", "Закрыто: нужно {0} монет, у тебя {1}", "ล็อกอยู่: ต้องใช้ {0} เหรียญ คุณมี {1}", "Đã khóa: cần {0} xu, bạn có {1}", "Terkunci: perlu {0} koin, kamu punya {1}", "잠김: {0}코인 필요, 보유 {1}", "ロック中：{0}コイン必要、所持{1}", "Sarado: kailangan ng {0} barya, mayroon kang {1}"],
    "Locked: press Buy to unlock it for {0} coins": ["Bloqueado: pulsa Comprar para abrirlo por {0} monedas", "Verrouillé : Acheter le débloque pour {0} pièces", "Bloqueado: toque em Comprar para abrir por {0} moedas", "Закрыто: нажми «Купить», чтобы открыть за {0} монет", "ล็อกอยู่: กดซื้อเพื่อปลดล็อกด้วย {0} เหรียญ", "Đã khóa: nhấn Mua để mở với {0} xu", "Terkunci: tekan Beli untuk membukanya, {0} koin", "잠김: 구매를 누르면 {0}코인에 열립니다", "ロック中：購入で{0}コインで解除", "Sarado: pindutin ang Bilhin para buksan sa {0} barya"],
    "Locked: finish level {0} to unlock it": ["Bloqueado: termina el nivel {0} para abrirlo", "Verrouillé : termine le niveau {0} pour l'ouvrir", "Bloqueado: termine o nível {0} para abrir", "Закрыто: пройди уровень {0}, чтобы открыть", "ล็อกอยู่: ผ่านด่าน {0} ก่อนเพื่อปลดล็อก", "Đã khóa: hoàn thành màn {0} để mở", "Terkunci: selesaikan level {0} untuk membukanya", "잠김: 레벨 {0}을 깨면 열립니다", "ロック中：レベル{0}をクリアで解除", "Sarado: tapusin ang antas {0} para mabuksan"],
    "Open": ["Abrir", "Ouvrir", "Abrir", "Открыть", "เปิด", "Mở", "Buka", "열기", "開く", "Buksan"],
    "Sponsored": ["Patrocinado", "Sponsorisé", "Patrocinado", "Реклама", "ได้รับการสนับสนุน", "Được tài trợ", "Bersponsor", "스폰서", "スポンサー", "Sponsored"],
    "Sponsored pick": ["Selección patrocinada", "Choix sponsorisé", "Escolha patrocinada", "Выбор партнёра", "แนะนำจากผู้สนับสนุน", "Gợi ý tài trợ", "Pilihan sponsor", "스폰서 추천", "スポンサーのおすすめ", "Sponsored na pili"],
}


def merge(lang, entries):
    path = os.path.join(ROOT, "content", "strings", lang + ".json")
    with open(path, encoding="utf-8") as f:
        table = json.load(f)
    # New entries go after the table's own, so additions by others elsewhere in it merge cleanly.
    for key in sorted(entries):
        table.setdefault(key, entries[key])
    with open(path, "w", encoding="utf-8") as f:
        f.write(json.dumps(table, indent=2, ensure_ascii=False) + "\n")


# Scene names the garage shows ("Scene: {0}") read as their stage's title in every language.
SCENE_TITLES = {"FreeRoam": "Free roam", "Town_Highway": "Highway", "Town_Highway_Night": "Highway at night"}


def table(lang):
    with open(os.path.join(ROOT, "content", "strings", lang + ".json"), encoding="utf-8") as f:
        return json.load(f)


def main():
    for key, values in T.items():
        assert len(values) == len(LANGS), key
    merge("English", {k: k for k in T})
    for i, lang in enumerate(LANGS):
        merge(lang, {k: v[i] for k, v in T.items()})
    for lang in ["English"] + LANGS:
        titles = table(lang)
        merge(lang, {scene: titles[title] for scene, title in SCENE_TITLES.items()})


if __name__ == "__main__":
    main()
